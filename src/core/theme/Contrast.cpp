/*
 * Blends colours in their stored sRGB components and linearises only the result, so a translucent
 * foreground is judged by the colour it shows on its background.
 */
#include "Contrast.h"

#include <cmath>

namespace {
double linear(double channel) {
    return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
}
} // namespace

Rgba Contrast::over(const Rgba& top, const Rgba& below) {
    const double alpha = top.alpha + below.alpha * (1 - top.alpha);
    // With both layers fully transparent, the mix below would divide by zero.
    if (alpha <= 0)
        return {0, 0, 0, 0};
    const auto mix = [&](double upper, double lower) {
        return (upper * top.alpha + lower * below.alpha * (1 - top.alpha)) / alpha;
    };
    return {mix(top.red, below.red), mix(top.green, below.green), mix(top.blue, below.blue), alpha};
}

double Contrast::relativeLuminance(const Rgba& opaque) {
    return 0.2126 * linear(opaque.red) + 0.7152 * linear(opaque.green) + 0.0722 * linear(opaque.blue);
}

// Half-opaque white on black blends to 0.5 grey, luminance about 0.214, so the ratio is 0.264 /
// 0.05, about 5.3.
double Contrast::ratio(const Rgba& foreground, const Rgba& background) {
    const double first = relativeLuminance(over(foreground, background));
    const double second = relativeLuminance(background);
    return (std::max(first, second) + 0.05) / (std::min(first, second) + 0.05);
}
