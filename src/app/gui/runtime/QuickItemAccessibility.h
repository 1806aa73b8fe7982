#pragma once

// Screen readers hear whether a Qt Quick item can be used. Qt Quick 6.4 never sets the disabled
// state on its items' accessible interfaces, so over AT-SPI every button, even one that does nothing,
// reports itself enabled and sensitive, and nothing tells the reader when an item's `enabled`
// changes. The factory installed here gives Qt Quick items Qt Quick's own accessible interface with
// the disabled state added (and focusable dropped, as a disabled item takes no focus) whenever the
// item or one of its ancestors is disabled, and announces each change of that state. Roles, names
// and actions stay Qt Quick's; windows and the types with their own interfaces (pages) keep theirs.
namespace QuickItemAccessibility {

// Qt Quick installs its factory when its library loads; the factory installed last is asked first,
// so this one answers for Qt Quick items. Call once, before the window's QML is loaded.
void install();

} // namespace QuickItemAccessibility
