#pragma once

#include "Color.h"

// Contrast as WCAG 2.2 measures it: relative luminance of sRGB colours and the ratio of two of them,
// (lighter + 0.05) / (darker + 0.05), from 1 to 21. Translucent colours are laid over what is
// behind them first.
namespace Contrast {
// Texts need 4.5 : 1 against what is behind them; a control's boundary (and a glyph that carries
// meaning) 3 : 1.
inline constexpr double text = 4.5;
inline constexpr double boundary = 3.0;

// `top` drawn over `below` (source-over); the result is as opaque as the two together.
Rgba over(const Rgba& top, const Rgba& below);
double relativeLuminance(const Rgba& opaque);
// The ratio of `foreground` laid over `background` against `background`; `background` is opaque.
double ratio(const Rgba& foreground, const Rgba& background);
} // namespace Contrast
