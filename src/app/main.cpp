/*
 * Prepares the process-wide state (locale, application names, preferences) and then picks the
 * front end from the arguments. The command line runs under a QCoreApplication made here, while
 * the window makes its own application object inside WindowApp::run, so on that path none may
 * exist yet. Refused arguments or an unusable API base URL end the process with status 2. With
 * QUORVANE_UPDATE_RUN_ONLY the window branch is compiled out and "auto-update" leads the
 * arguments.
 */
#include "Translations.h"
#include "auth/OAuthConfig.h"
#include "catalog/ShelfLog.h"
#include "catalog/ShelfService.h"
#include "cli/CommandLine.h"
#include "preferences/PreferencesFile.h"
#include "services/DesktopServices.h"
#include "update/ClientVersion.h"
#ifndef QUORVANE_UPDATE_RUN_ONLY
#include "gui/runtime/FirstFrameReport.h"
#include "window/WindowApp.h"
#endif

#include <QCoreApplication>
#include <QTextStream>
#include <QtQml/qqmlextensionplugin.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>

#ifndef QUORVANE_UPDATE_RUN_ONLY
Q_IMPORT_QML_PLUGIN(QuorvanePlugin)
#endif

namespace {
// Archive entry names are UTF-8; in the plain C locale the archive library cannot decode them.
void ensureUtf8Locale() {
    const char* current = std::setlocale(LC_CTYPE, "");
    // setlocale returns null when the environment names a locale the system lacks; the process
    // then stays in the "C" locale it started in, so null needs the same fallback.
    if (!current || qstrcmp(current, "C") == 0 || qstrcmp(current, "POSIX") == 0) {
        // The variable matters beyond the next call: Qt's application object calls setlocale again
        // from the environment, and child processes inherit it.
        qputenv("LC_CTYPE", "C.UTF-8");
        std::setlocale(LC_CTYPE, "C.UTF-8");
    }
}

bool refusesBaseURL() {
    const QString problem = OAuthConfig::apiBaseURLProblem();
    if (problem.isEmpty())
        return false;
    QTextStream(stderr) << "quorvane: " << problem << '\n';
    return true;
}
} // namespace

int main(int argc, char** argv) {
#ifndef QUORVANE_UPDATE_RUN_ONLY
    reportMain();
#endif
    ensureUtf8Locale();
    ShelfLog::installPlainLines();
    QCoreApplication::setOrganizationName(QStringLiteral("Quorvane"));
    QCoreApplication::setApplicationName(QStringLiteral("Quorvane"));
    QCoreApplication::setApplicationVersion(QStringLiteral(QUORVANE_CLIENT_VERSION));
    ClientVersion::setBuild(QStringLiteral(QUORVANE_CLIENT_BUILD));
    PreferencesFile::prepare({{ShelfService::cacheKey(), ShelfService::cacheValueLimit}});

    QStringList arguments;
#ifdef QUORVANE_UPDATE_RUN_ONLY
    // The timer's program: "quorvane auto-update" without the window's libraries to load.
    arguments.append(QStringLiteral("auto-update"));
#endif
    for (int i = 1; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    const QString first = arguments.value(0);
    const bool asksForHelpOrVersion = first == u"--help" || first == u"-h" || first == u"--version" || first == u"-v";

    if (CommandLine::wantsCommandLine(arguments)) {
        QCoreApplication app(argc, argv);
        // What other programs read stays the same in every language.
        if (arguments.contains(u"--json"))
            Translations::useSourceLanguage();
        else
            Translations::install();
        // Help and version still answer with an unusable base URL; other commands stop before the
        // services are made.
        if (!asksForHelpOrVersion && refusesBaseURL())
            return 2;
        DesktopServices desktop;
        return CommandLine::run(arguments, desktop.services());
    }
#ifdef QUORVANE_UPDATE_RUN_ONLY
    return 2;
#else
    if (WindowApp::refusesArguments(arguments) || !OAuthConfig::apiBaseURLProblem().isEmpty()) {
        // Said in the member's language: a plain application holds the catalogue for the refusal.
        QCoreApplication app(argc, argv);
        Translations::install();
        // -1 means the arguments are fine, so the base URL is what led here; with both at fault
        // only the arguments are reported.
        if (const int status = WindowApp::checkArguments(arguments); status >= 0)
            return status;
        refusesBaseURL();
        return 2;
    }
    return WindowApp::run(argc, argv);
#endif
}
