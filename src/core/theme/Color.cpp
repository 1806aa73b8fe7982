/*
 * Converts between hexadecimal colour text and fractional components. Parsing accepts exactly six
 * digits and yields two opaque colours, while formatting rounds each component to a byte and puts
 * alpha first.
 */
#include "Color.h"

#include <QHashFunctions>

#include <algorithm>
#include <cmath>

namespace {
int toByte(double fraction) {
    return static_cast<int>(std::lround(std::clamp(fraction, 0.0, 1.0) * 255.0));
}
} // namespace

QString Rgba::name() const {
    return QStringLiteral("#%1%2%3%4")
        .arg(toByte(alpha), 2, 16, QLatin1Char('0'))
        .arg(toByte(red), 2, 16, QLatin1Char('0'))
        .arg(toByte(green), 2, 16, QLatin1Char('0'))
        .arg(toByte(blue), 2, 16, QLatin1Char('0'));
}

// Covers the same four components as operator==, so equal colours hash alike.
size_t qHash(const Rgba& color, size_t seed) noexcept {
    return qHashMulti(seed, color.red, color.green, color.blue, color.alpha);
}

std::optional<QList<Rgba>> Color::gradientPair(const std::optional<QString>& hex) {
    if (!hex)
        return std::nullopt;
    QString digits = hex->trimmed();
    if (digits.startsWith(QLatin1Char('#')))
        digits.remove(0, 1);
    if (digits.size() != 6)
        return std::nullopt;
    const auto isHexDigit = [](QChar c) {
        return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
    };
    // toUInt() alone would also take "0x12AB", which has six characters.
    if (!std::all_of(digits.cbegin(), digits.cend(), isHexDigit))
        return std::nullopt;
    bool ok = false;
    const uint value = digits.toUInt(&ok, 16);
    if (!ok)
        return std::nullopt;
    // "#3366CC" splits into 51, 102 and 204, giving 0.2, 0.4 and 0.8; the shade is 0.11, 0.22 and
    // 0.44.
    const double red = ((value >> 16) & 0xFF) / 255.0;
    const double green = ((value >> 8) & 0xFF) / 255.0;
    const double blue = (value & 0xFF) / 255.0;
    return QList<Rgba>{{red, green, blue, 1.0}, {red * 0.55, green * 0.55, blue * 0.55, 1.0}};
}
