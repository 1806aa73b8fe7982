#pragma once

// Screen readers hear what Qt Quick 6.4 tells them wrongly, put right in one place. The factory
// installed here gives Qt Quick items Qt Quick's own accessible interface with:
// - the disabled state (and focusable dropped, as a disabled item takes no focus) whenever the item
//   or one of its ancestors is disabled, and each change of that state announced (Qt Quick reports
//   every item enabled);
// - focusable only on what takes the focus (Qt Quick calls every text focusable), and focused only
//   on the window's one focused item (Qt Quick also marks its list and its dialog);
// - a value on progress bars (`value`, from `from` or 0 to `to` or 1), and each change announced;
// - a dialog without a name named by its `title` (a popup's page);
// - places in the display's pixels, for the window too (Qt Quick reports them in the window's own
//   units, half the size at a scale of 2).
// Roles, names and actions otherwise stay Qt Quick's. Pages get it too (Qt Quick's own page interface
// only orders a header and a footer, which the window's pages do not have).
namespace QuickItemAccessibility {

// Qt Quick installs its factory when its library loads; the factory installed last is asked first,
// so this one answers for Qt Quick items. Call once, before the window's QML is loaded.
void install();

} // namespace QuickItemAccessibility
