
/*
 * Picks the interface language by walking the locale's languages in order of preference and
 * installing the first catalogue that loads; Qt's own catalogue follows for that same language.
 */
#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

#include "Translations.h"

#include <memory>

namespace {
bool installCatalogue(const QLocale& language, const QString& name, const QString& folder) {
    // The unique_ptr deletes the translator when loading or installing fails, so a language
    // without a catalogue leaves nothing behind on the application.
    auto translator = std::make_unique<QTranslator>(QCoreApplication::instance());
    if (!translator->load(language, name, QStringLiteral("_"), folder) ||
        !QCoreApplication::installTranslator(translator.get()))
        return false;
    static_cast<void>(translator.release()); // the application owns it now
    return true;
}
} // namespace

QString Translations::install(const QLocale& locale) {
    for (const QString& name : locale.uiLanguages()) {
        const QLocale language(name);
        // English ends the search: with "en" before "de", the German catalogue is not tried.
        if (language.language() == QLocale::English || language.language() == QLocale::C)
            return {};
        if (!installCatalogue(language, QStringLiteral("quorvane"), QStringLiteral(":/i18n")))
            continue;
        // Qt's own texts (the text fields' menus, for one) are a help, not a need.
        installCatalogue(language, QStringLiteral("qtbase"), QLibraryInfo::path(QLibraryInfo::TranslationsPath));
        return QLocale::languageToCode(language.language());
    }
    return {};
}

void Translations::useSourceLanguage() {
    QLocale::setDefault(QLocale::c());
}
