#pragma once

#include <QLocale>
#include <QString>

// The program's texts in the member's language. The catalogues are built into the program; English
// is the language the texts are written in and needs none.
namespace Translations {
// Installs, on the running application, the catalogue of the first of the locale's languages
// (for the desktop's: LANGUAGE, then LC_ALL, LC_MESSAGES and LANG) that Quorvane speaks, and
// Qt's own catalogue of that language when the system has it. An English language before it, or
// none found, keeps the English texts. Returns the language's name ("de"), empty for English.
QString install(const QLocale& locale = QLocale::system());
// The texts, numbers and dates of output meant for other programs: English and the C locale,
// whatever the desktop's language.
void useSourceLanguage();
} // namespace Translations
