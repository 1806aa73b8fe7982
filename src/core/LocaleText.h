#pragma once

#include <QDate>
#include <QLocale>
#include <QString>

// Sizes, counts and dates as the member's locale writes them. The locale is QLocale()'s default,
// the desktop's (LC_ALL, LC_NUMERIC, LANG) unless the program set another; in the C locale the
// texts read as in English.
namespace LocaleText {
// A size as the desktop's file manager shows it, in decimal units: "512 bytes", "12.3 kB",
// "850.0 MB", "1.2 GB" (German "12,3 kB").
QString size(qint64 bytes, const QLocale& locale = QLocale());
// A count with the locale's digits and group separators: "1,234,567" / "1.234.567"; the C locale
// writes it as English does.
QString number(qint64 value, const QLocale& locale = QLocale());
// A date with the month abbreviated and the year in full, in the order of the member's language:
// "Jan 3, 2027" / "3. Jan. 2027".
QString mediumDate(QDate date, const QLocale& locale = QLocale());
} // namespace LocaleText
