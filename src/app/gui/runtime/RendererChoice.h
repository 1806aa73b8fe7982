#pragma once

#include <QString>

// Picks how the window is drawn, before it is made. With no graphics processor to use, OpenGL is
// emulated on the processor (Mesa's llvmpipe): Qt Quick's own software renderer then starts in
// half the time, holds less than half the memory and repaints only what changed. The window draws
// nothing that needs shaders, so it looks the same either way. QT_QUICK_BACKEND or QSG_RHI_BACKEND,
// when set, decide instead.
namespace RendererChoice {

// True when the device folder `devices` (normally /dev) offers no graphics processor: no render
// node under dri/ and no NVIDIA control device, or LIBGL_ALWAYS_SOFTWARE asks for emulation.
// Asked without making an OpenGL context, which alone would cost more than it saves.
bool lacksGraphicsProcessor(const QString& devices);

// Needs the application object.
void apply();

} // namespace RendererChoice
