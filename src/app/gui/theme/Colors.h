/*
 * Casts the core palette's Rgba channels to the floats that QColor::fromRgbF takes.
 */
#pragma once

#include "theme/Color.h"

#include <QColor>

inline QColor toQColor(const Rgba& color) {
    return QColor::fromRgbF(static_cast<float>(color.red), static_cast<float>(color.green),
                            static_cast<float>(color.blue), static_cast<float>(color.alpha));
}
