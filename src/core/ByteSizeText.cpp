/*
 * Divides by 1000 until the rounded value stays below 1000 or the units run out.
 */
#include "ByteSizeText.h"

#include <array>

QString ByteSizeText::format(qint64 bytes) {
    // Negative sizes read "0 bytes".
    if (bytes < 1000)
        return bytes == 1 ? QStringLiteral("1 byte")
                          : QString::number(std::max<qint64>(bytes, 0)) + QStringLiteral(" bytes");
    static constexpr std::array<const char16_t*, 5> units{u"kB", u"MB", u"GB", u"TB", u"PB"};
    double value = static_cast<double>(bytes);
    // For 12,345 the first division gives 12.345, shown as "12.3 kB"; PB takes whatever remains,
    // however large.
    for (const char16_t* unit : units) {
        value /= 1000.0;
        // Rounded first, so that 999,950 bytes reads "1.0 MB" and not "1000.0 kB".
        if (value * 10.0 + 0.5 < 10000.0 || unit == units.back())
            return QString::number(value, 'f', 1) + u' ' + QString::fromUtf16(unit);
    }
    return {};
}
