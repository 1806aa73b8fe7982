

#include <array>

#include "LocaleText.h"

#include <QCoreApplication>

QString LocaleText::size(qint64 bytes, const QLocale& locale) {
    if (bytes < 1000) {
        return bytes == 1 ? QCoreApplication::translate("LocaleText", "1 byte")
                          : QCoreApplication::translate("LocaleText", "%1 bytes")
                                .arg(locale.toString(std::max<qint64>(bytes, 0)));
    }
    static constexpr std::array<const char*, 5> units{
        QT_TRANSLATE_NOOP("LocaleText", "%1 kB"), QT_TRANSLATE_NOOP("LocaleText", "%1 MB"),
        QT_TRANSLATE_NOOP("LocaleText", "%1 GB"), QT_TRANSLATE_NOOP("LocaleText", "%1 TB"),
        QT_TRANSLATE_NOOP("LocaleText", "%1 PB")};
    auto value = static_cast<double>(bytes);
    for (const char* unit : units) {
        value /= 1000.0;
        // Rounded first, so that 999,950 bytes reads "1.0 MB" and not "1000.0 kB".
        if (value * 10.0 + 0.5 < 10000.0 || unit == units.back())
            return QCoreApplication::translate("LocaleText", unit).arg(locale.toString(value, 'f', 1));
    }
    return {};
}

QString LocaleText::number(qint64 value, const QLocale& locale) {
    // The C locale writes no group separators; its texts read as English, and so do its counts.
    return (locale.language() == QLocale::C ? QLocale(QLocale::English) : locale).toString(value);
}

QString LocaleText::mediumDate(QDate date, const QLocale& locale) {
    //: The pattern of a date in QLocale's format letters: MMM the month abbreviated, d the day,
    //: yyyy the year. Order and punctuation as your language writes a date.
    return locale.toString(date, QCoreApplication::translate("LocaleText", "MMM d, yyyy"));
}
