#pragma once

#include "Color.h"

// The palette of the dark shelf screens. This is the one definition: the window's QML theme
// reads these same values (each entry becomes a `ShelfTheme` property of the same name), the
// contrast table checks them, and the catalog takes its fallback icon gradient from here.
//
// One line adds a colour: `X(name, value)`, where the value may use an entry above it.
namespace ShelfTheme {
constexpr Rgba rgb(double red, double green, double blue) {
    return {red, green, blue, 1};
}
constexpr Rgba white(double opacity) {
    return {1, 1, 1, opacity};
}
constexpr Rgba black(double opacity) {
    return {0, 0, 0, opacity};
}
} // namespace ShelfTheme

// clang-format off
#define QUORVANE_SHELF_PALETTE(X)                                                                           \
    /* Surfaces, darkest first. */                                                                          \
    X(background, rgb(0.09, 0.10, 0.12))                                                                    \
    X(sidebar, rgb(0.11, 0.12, 0.14))                                                                       \
    X(surface, rgb(0.14, 0.15, 0.18))                                                                       \
    X(surfaceElevated, rgb(0.17, 0.18, 0.22))                                                               \
    X(border, white(0.08))                                                                                  \
    /* Texts on the surfaces. 0.5 rather than 0.38 for the tertiary: the faintest text still reads */       \
    /* at 4.5 : 1 on every surface. */                                                                      \
    X(primaryText, white(1))                                                                                \
    X(brightText, white(0.92))                                                                              \
    X(countText, white(0.88))                                                                               \
    X(messageText, white(0.85))                                                                             \
    X(readTitle, white(0.82))                                                                               \
    X(secondaryText, white(0.55))                                                                           \
    X(tertiaryText, white(0.5))                                                                             \
    /* A title on a light or accent fill: the prominent popover button, the unread count. */                \
    X(darkText, black(1))                                                                                   \
    /* The hues. */                                                                                         \
    X(accent, rgb(0.22, 0.78, 0.72))                                                                        \
    X(accentDeep, rgb(0.14, 0.55, 0.62))                                                                    \
    X(violet, rgb(0.55, 0.42, 0.95))                                                                        \
    X(membership, rgb(0.38, 0.68, 0.98))                                                                    \
    X(membershipDeep, rgb(0.22, 0.42, 0.72))                                                                \
    X(trial, rgb(0.95, 0.72, 0.38))                                                                         \
    X(trialDeep, rgb(0.72, 0.48, 0.22))                                                                     \
    /* Actions that remove something. */                                                                    \
    X(destructive, rgb(1.0, 0.27, 0.23))                                                                    \
    /* The shelf's light capsule buttons and their blue titles; a capsule of an app that cannot be */       \
    /* had yet ("Coming soon") has a grey title, at full strength so that it still reads. */                \
    X(capsule, rgb(0.9, 0.9, 0.9))                                                                          \
    X(capsuleLabel, rgb(0, 0.36, 0.80))                                                                     \
    X(capsuleMutedLabel, rgb(0.36, 0.36, 0.39))                                                             \
    /* The fill of a button with a white title: the update rows' install button, the prompts' main */       \
    /* action. Darker than `accentDeep`, so that white on it reads. */                                      \
    X(actionFill, rgb(0.12, 0.48, 0.54))                                                                    \
    /* Red titles of actions that remove something, on the dark surfaces, and the fill of such a */         \
    /* button with a white title. */                                                                        \
    X(destructiveText, rgb(1.0, 0.42, 0.42))                                                                \
    X(destructiveFill, rgb(0.84, 0.2, 0.17))                                                                \
    /* The outline of a control whose fill barely differs from what is around it (the search */             \
    /* field, an inactive page dot). */                                                                     \
    X(controlBorder, white(0.4))                                                                            \
    /* Notification accents that are also the colour of a text: app updates, and new apps (a */             \
    /* lighter violet than the gradients'). */                                                              \
    X(sky, rgb(0.45, 0.78, 1.0))                                                                            \
    X(violetText, rgb(0.70, 0.62, 1.0))                                                                     \
    /* Status texts about a failure or about what the person has to do: the platform's orange at */         \
    /* 0.95. */                                                                                             \
    X(attention, (Rgba{1.0, 0.584, 0.0, 0.95}))                                                             \
    /* Overlays: translucent white laid over the dark surfaces, faintest first. */                          \
    X(hoverFill, white(0.05))                                                                               \
    X(trackFill, white(0.06))                                                                               \
    X(fieldFill, white(0.08))                                                                               \
    X(selectedFill, white(0.10))                                                                            \
    X(buttonFill, white(0.12))                                                                              \
    X(buttonHoverFill, white(0.14))                                                                         \
    X(placeholderStroke, white(0.15))                                                                       \
    X(tagFill, white(0.16))                                                                                 \
    X(buttonDownFill, white(0.18))                                                                          \
    X(dotHoverFill, white(0.2))                                                                             \
    X(navDotHoverFill, white(0.22))                                                                         \
    X(separatorText, white(0.28))                                                                           \
    X(tagBorder, white(0.3))                                                                                \
    X(previewSymbol, white(0.35))                                                                           \
    X(knob, white(1))                                                                                       \
    /* Scrims and shadows: translucent black. */                                                            \
    X(scrim, black(0.45))                                                                                   \
    X(viewerScrim, black(0.82))                                                                             \
    X(shadow, black(0.35))                                                                                  \
    X(tooltipShadow, black(0.45))                                                                           \
    X(glyphShadow, black(0.25))                                                                             \
    /* The sheets, the toast and the unread card's middle, over what they cover. */                         \
    X(sheetSurface, surface.withAlpha(0.94))                                                                \
    X(sheetBorder, white(0.12))                                                                             \
    X(toastSurface, (Rgba{0.2, 0.21, 0.24, 0.92}))                                                          \
    X(unreadCardMiddle, surfaceElevated.withAlpha(0.95))                                                    \
    /* The hero and the drawn banners: words and shades over artwork. */                                    \
    X(artworkTitle, white(0.9))                                                                             \
    X(artworkCaption, white(0.72))                                                                          \
    X(artworkSpinner, white(0.7))                                                                           \
    X(artworkShade, black(0.74))                                                                            \
    X(artworkShadeMiddle, black(0.3))                                                                       \
    X(artworkPill, black(0.28))                                                                             \
    /* Accent tints, faintest first. */                                                                     \
    X(accentWash, accent.withAlpha(0.12))                                                                   \
    X(accentBannerWash, accent.withAlpha(0.16))                                                             \
    X(accentHalo, accent.withAlpha(0.18))                                                                   \
    X(accentBannerEdge, accent.withAlpha(0.22))                                                             \
    X(accentEdge, accent.withAlpha(0.28))                                                                   \
    X(accentBusyFill, accent.withAlpha(0.4))                                                                \
    X(accentRing, accent.withAlpha(0.45))                                                                   \
    X(accentNavDotEdge, accent.withAlpha(0.55))                                                             \
    X(accentGlow, accent.withAlpha(0.7))                                                                    \
    X(accentSheen, accent.withAlpha(0.8))                                                                   \
    X(accentStrong, accent.withAlpha(0.85))                                                                 \
    X(violetWash, violet.withAlpha(0.04))                                                                   \
    X(violetBannerWash, violet.withAlpha(0.08))                                                             \
    X(violetFade, violet.withAlpha(0.85))                                                                   \
    /* The offline bar: the trial colour's own tint. */                                                     \
    X(offlineWash, trial.withAlpha(0.14))                                                                   \
    X(offlineEdge, trial.withAlpha(0.35))                                                                   \
    /* The membership chip's glow and outline, in its state's colour. */                                    \
    X(membershipGlow, membership.withAlpha(0.18))                                                           \
    X(membershipEdge, membership.withAlpha(0.35))                                                           \
    X(trialGlow, trial.withAlpha(0.18))                                                                     \
    X(trialEdge, trial.withAlpha(0.35))                                                                     \
    X(attentionGlow, attention.withAlpha(0.18))                                                             \
    X(attentionEdge, attention.withAlpha(0.35))                                                             \
    /* The profile avatar's grey gradient. */                                                               \
    X(avatarTop, rgb(0.42, 0.44, 0.48))                                                                     \
    X(avatarBottom, rgb(0.28, 0.30, 0.34))
// clang-format on

namespace ShelfTheme {
#define QUORVANE_SHELF_COLOR(name, value) inline constexpr Rgba name = value;
QUORVANE_SHELF_PALETTE(QUORVANE_SHELF_COLOR)
#undef QUORVANE_SHELF_COLOR

// How strongly a notification's kind colours its card while it is unread: the card's first stop
// and outline, and the symbol tile's outline and two stops.
namespace UnreadTint {
inline constexpr double cardFill = 0.14;
inline constexpr double cardEdge = 0.28;
inline constexpr double tileTop = 0.35;
inline constexpr double tileBottom = 0.12;
} // namespace UnreadTint

// Linear gradients drawn from the top-leading to the bottom-trailing corner.
struct Gradient {
    Rgba from;
    Rgba to;
};
inline constexpr Gradient membershipPillFill{{0.16, 0.22, 0.32, 1}, {0.13, 0.16, 0.22, 1}};
inline constexpr Gradient trialPillFill{{0.26, 0.20, 0.14, 1}, {0.16, 0.15, 0.14, 1}};
} // namespace ShelfTheme
