#pragma once

#include "Color.h"

// The palette of the dark shelf screens. This is the one definition: the window's QML theme
// reads these same values, and the catalog takes its fallback icon gradient from here.
namespace ShelfTheme {
inline constexpr Rgba background{0.09, 0.10, 0.12, 1};
inline constexpr Rgba sidebar{0.11, 0.12, 0.14, 1};
inline constexpr Rgba surface{0.14, 0.15, 0.18, 1};
inline constexpr Rgba surfaceElevated{0.17, 0.18, 0.22, 1};
inline constexpr Rgba border{1, 1, 1, 0.08};
inline constexpr Rgba secondaryText{1, 1, 1, 0.55};
// 0.5 rather than 0.38: the faintest text still reads at 4.5 : 1 on every surface.
inline constexpr Rgba tertiaryText{1, 1, 1, 0.5};
inline constexpr Rgba accent{0.22, 0.78, 0.72, 1};
inline constexpr Rgba accentDeep{0.14, 0.55, 0.62, 1};
inline constexpr Rgba violet{0.55, 0.42, 0.95, 1};
inline constexpr Rgba membership{0.38, 0.68, 0.98, 1};
inline constexpr Rgba membershipDeep{0.22, 0.42, 0.72, 1};
inline constexpr Rgba trial{0.95, 0.72, 0.38, 1};
// Actions that remove something.
inline constexpr Rgba destructive{1.0, 0.27, 0.23, 1};
// The shelf's light capsule buttons and their blue titles; a capsule of an app that cannot be had
// yet ("Coming soon") has a grey title, at full strength so that it still reads.
inline constexpr Rgba capsule{0.9, 0.9, 0.9, 1};
inline constexpr Rgba capsuleLabel{0, 0.36, 0.80, 1};
inline constexpr Rgba capsuleMutedLabel{0.36, 0.36, 0.39, 1};
// The fill of a button with a white title: the update rows' install button, the prompts' main
// action. Darker than `accentDeep`, so that white on it reads.
inline constexpr Rgba actionFill{0.12, 0.48, 0.54, 1};
// Red titles of actions that remove something, on the dark surfaces, and the fill of such a
// button with a white title.
inline constexpr Rgba destructiveText{1.0, 0.42, 0.42, 1};
inline constexpr Rgba destructiveFill{0.84, 0.2, 0.17, 1};
// The outline of a control whose fill barely differs from what is around it (the search field,
// an inactive page dot).
inline constexpr Rgba controlBorder{1, 1, 1, 0.4};
// Notification accents that are also the colour of a text: app updates, and new apps (a lighter
// violet than the gradients').
inline constexpr Rgba sky{0.45, 0.78, 1.0, 1};
inline constexpr Rgba violetText{0.70, 0.62, 1.0, 1};
// Status texts about a failure or about what the person has to do: the platform's orange at 0.95.
inline constexpr Rgba attention{1.0, 0.584, 0.0, 0.95};

// Linear gradients drawn from the top-leading to the bottom-trailing corner.
struct Gradient {
    Rgba from;
    Rgba to;
};
inline constexpr Gradient membershipPillFill{{0.16, 0.22, 0.32, 1}, {0.13, 0.16, 0.22, 1}};
inline constexpr Gradient trialPillFill{{0.26, 0.20, 0.14, 1}, {0.16, 0.15, 0.14, 1}};
} // namespace ShelfTheme
