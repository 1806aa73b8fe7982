#pragma once

#include <QList>
#include <QString>

#include <optional>

// An sRGB colour with components as fractions of 1. The core has no GUI types; the window turns
// these into its own colours.
struct Rgba {
    double red = 0;
    double green = 0;
    double blue = 0;
    double alpha = 1;

    // "#AARRGGBB", the form QML reads as a colour.
    QString name() const;

    // The same colour at another opacity.
    constexpr Rgba withAlpha(double opacity) const { return {red, green, blue, opacity}; }

    friend bool operator==(const Rgba&, const Rgba&) = default;
};

size_t qHash(const Rgba& color, size_t seed = 0) noexcept;

namespace Color {
// Turns "#3366CC" (or "3366CC", white space around it allowed) into the colour and its 55 % shade.
// Short forms, alpha forms and names are not colours here.
std::optional<QList<Rgba>> gradientPair(const std::optional<QString>& hex);
} // namespace Color
