/*
 * Answers the commands that read the shelf, as text or, with --json, as a document. Each handler
 * checks its options and takes the CatalogStore from CommandIO; all but "apps" then wait in
 * loadRemote() before they read the store's list. A failed fetch does not fail a command, because
 * the store still has a list: the status message tells where it came from. Install state is not
 * part of a catalog entry, so it is looked up by app name while printing. Nothing here installs or
 * removes an app.
 */
#include "CatalogJson.h"
#include "Commands.h"
#include "Options.h"

#include "LocaleText.h"
#include "PlatformServices.h"
#include "TerminalText.h"

#include "catalog/CatalogQueries.h"
#include "catalog/CatalogStore.h"
#include "install/AppInstaller.h"
#include "install/KeptVersions.h"
#include "install/UpdateAllSequence.h"

#include <QCoreApplication>
#include <QCoro/QCoroSignal>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {
// Stands in for a version that is not known, so a text line keeps its shape. The JSON output
// leaves the key out instead.
const QString emDash = QStringLiteral("—");

// Loads the remote shelf as the window does when it appears; true when the service's document was
// applied, false when the cache or the sample stays.
QCoro::Task<bool> loadRemote(CatalogStore& catalog) {
    // Only starts the load. Whether one is running must be asked before waiting, since a signal
    // from a load that never started would leave the command waiting for good.
    catalog.loadRemote();
    // A fresh catalog's load always waits for the network; nothing to wait for means nothing fetched.
    if (!catalog.isLoadingRemote())
        co_return false;
    // Awaited on its own line: GCC 12 destroys the argument copies of "co_return co_await" twice.
    auto result = co_await qCoro(&catalog, &CatalogStore::remoteLoadFinished);
    co_return result;
}

// What the shelf offers the user for this app right now.
QString stateText(const CatalogApp& app, const CatalogStore& catalog) {
    // Being installed is tested first, so an app that is both installed and marked as coming soon
    // shows its installed version.
    if (catalog.installedNames().contains(app.name)) {
        const QString installed = AppInstaller::installedShortVersion(app.name).value_or(emDash);
        // With 1.2 installed and 1.3 on the shelf, an app that needs the update reads "Update 1.2
        // → 1.3"; otherwise it reads "Installed 1.2".
        if (CatalogQueries::needsUpdate(app, catalog.installedNames(), AppInstaller::installedShortVersion))
            return QCoreApplication::translate("CatalogCommands", "Update %1 → %2")
                .arg(installed, app.version.value_or(emDash));
        return QCoreApplication::translate("CatalogCommands", "Installed %1").arg(installed);
    }
    return app.comingSoon ? QCoreApplication::translate("CatalogCommands", "Coming soon")
                          : QCoreApplication::translate("CatalogCommands", "Not installed");
}

// "Name · Category · detail", with the service's text made safe for the terminal.
QString appLine(const CatalogApp& app, const QString& detail) {
    // The whole line is cleaned after it is joined, so callers pass `detail` as it comes from the
    // service.
    return TerminalText::plain(app.name + QStringLiteral(" · ") + app.categoryTitle() + QStringLiteral(" · ") + detail);
}

// Adds this computer's state to the shelf's own fields. "installed" and "needsUpdate" are always
// there. "installedVersion" is left out when the version cannot be read, and the two kept-version
// keys come as a pair or not at all.
QJsonObject withState(const CatalogApp& app, const CatalogStore& catalog) {
    QJsonObject object = toJson(app);
    const bool installed = catalog.installedNames().contains(app.name);
    object.insert(QStringLiteral("installed"), installed);
    if (installed) {
        if (const auto version = AppInstaller::installedShortVersion(app.name))
            object.insert(QStringLiteral("installedVersion"), *version);
        // The earlier version "revert" puts back.
        if (const auto kept = KeptVersions::find(app.name)) {
            object.insert(QStringLiteral("keptVersion"), kept->version);
            object.insert(QStringLiteral("keptBytes"), kept->bytes);
        }
    }
    // The version lookup is passed as a function, so the same rule decides here, in the text of
    // stateText() and for each app of a list.
    object.insert(QStringLiteral("needsUpdate"),
                  CatalogQueries::needsUpdate(app, catalog.installedNames(), AppInstaller::installedShortVersion));
    return object;
}

// Keeps the order of the given list; an empty list gives an empty array, not a missing document.
QJsonArray jsonList(const QList<CatalogApp>& apps, const CatalogStore& catalog) {
    QJsonArray array;
    for (const CatalogApp& app : apps)
        array.append(withState(app, catalog));
    return array;
}

// The one way out for JSON in these commands, so the service's text gets the same treatment from
// TerminalText::json in each.
void printJson(CommandIO& io, const QJsonDocument& document) {
    io.out() << TerminalText::json(document);
}

// A failed fetch still leaves a list to show; say where it came from.
void noteFailedFetch(CommandIO& io, bool fetched, const CatalogStore& catalog) {
    // Goes to stderr, so the list or JSON on stdout stays readable by a script even after a failed
    // fetch.
    if (!fetched)
        io.err() << "quorvane: " << TerminalText::plain(catalog.shelfStatusMessage()) << Qt::endl;
}

QCoro::Task<int> apps(CommandIO& io, QStringList arguments) {
    const Options options(arguments, {QStringLiteral("--json")});
    if (const int status = checkOptions(io, QStringLiteral("apps"), options, 0, 0); status >= 0)
        co_return status;

    // The sample apps, or the cached shelf applied over them; nothing fetched.
    CatalogStore& catalog = io.objects().catalog();
    // A reference is enough because this handler never waits, so no load can replace the list
    // while it is being printed.
    const QList<CatalogApp>& list = catalog.apps();
    if (options.has(QStringLiteral("--json"))) {
        QJsonArray array;
        // Plain toJson() without install state: unlike "shelf", this command tells only what the
        // catalog says.
        for (const CatalogApp& app : list)
            array.append(toJson(app));
        printJson(io, QJsonDocument(array));
        co_return ExitSuccess;
    }
    for (const CatalogApp& app : list)
        io.out() << appLine(app, app.tagline) << '\n';
    co_return ExitSuccess;
}

QCoro::Task<int> shelf(CommandIO& io, QStringList arguments) {
    const Options options(arguments, {QStringLiteral("--json")});
    if (const int status = checkOptions(io, QStringLiteral("shelf"), options, 0, 0); status >= 0)
        co_return status;

    CatalogStore& catalog = io.objects().catalog();
    // The result is not needed, because the status message printed below is shown after a good
    // fetch and a failed one alike.
    co_await loadRemote(catalog);
    if (options.has(QStringLiteral("--json"))) {
        // An object rather than a bare array, so the status, source and fingerprint can travel
        // with the apps.
        printJson(io, QJsonDocument(QJsonObject{
                          {QStringLiteral("status"), catalog.shelfStatusMessage()},
                          {QStringLiteral("source"), catalog.shelfSource()},
                          {QStringLiteral("fingerprint"), catalog.shelfFingerprint()},
                          {QStringLiteral("apps"), jsonList(catalog.apps(), catalog)},
                      }));
        co_return ExitSuccess;
    }
    io.out() << TerminalText::plain(catalog.shelfStatusMessage()) << '\n';
    for (const CatalogApp& app : catalog.apps())
        io.out() << appLine(app, stateText(app, catalog)) << '\n';
    co_return ExitSuccess;
}

QCoro::Task<int> search(CommandIO& io, QStringList arguments) {
    const Options options(arguments, {QStringLiteral("--json")});
    // Exactly one operand is accepted, which is why operands().first() can be read below. A query
    // of several words has to be quoted in the shell.
    if (const int status = checkOptions(io, QStringLiteral("search"), options, 1, 1); status >= 0)
        co_return status;

    CatalogStore& catalog = io.objects().catalog();
    const bool fetched = co_await loadRemote(catalog);
    noteFailedFetch(io, fetched, catalog);
    // Searched only after the load, so the query runs over the fetched shelf when there is one.
    const QList<CatalogApp> found = catalog.search(options.operands().first());
    if (options.has(QStringLiteral("--json"))) {
        printJson(io, QJsonDocument(jsonList(found, catalog)));
        co_return ExitSuccess;
    }
    // No match is an answer, not an error: the status stays a success, and --json prints an empty
    // array. The query is trimmed for this sentence only; the search gets it as typed.
    if (found.isEmpty())
        io.out() << QCoreApplication::translate("CatalogCommands", "No apps match “%1”.")
                        .arg(options.operands().first().trimmed())
                 << '\n';
    for (const CatalogApp& app : found)
        io.out() << appLine(app, app.tagline) << '\n';
    co_return ExitSuccess;
}

// The app's page as text: the facts in aligned rows, then the description and what is new, each
// left out when the shelf says nothing about it.
void printPage(CommandIO& io, const CatalogApp& app, const CatalogStore& catalog) {
    QTextStream& out = io.out();
    out << TerminalText::plain(app.name) << '\n';
    if (!app.tagline.isEmpty())
        out << TerminalText::plain(app.tagline) << '\n';
    out << '\n';
    // Skips a fact with no value, so no label stands alone. Labels are padded to 15 characters:
    // "Version" gets eight spaces and "Download size" two. A longer translation is not cut; it
    // pushes its value to the right.
    const auto row = [&out](const char* label, const QString& value) {
        if (!value.isEmpty())
            out << QCoreApplication::translate("CatalogCommands", label).leftJustified(15) << TerminalText::plain(value)
                << '\n';
    };
    // The macro only marks the label for the translation tools, which cannot find it in the
    // lambda's call because the text there is a variable. The lookup itself happens inside `row`.
    row(QT_TRANSLATE_NOOP("CatalogCommands", "Category"), app.categoryTitle());
    row(QT_TRANSLATE_NOOP("CatalogCommands", "Version"), app.versionText());
    if (catalog.installedNames().contains(app.name))
        row(QT_TRANSLATE_NOOP("CatalogCommands", "Installed"),
            AppInstaller::installedShortVersion(app.name).value_or(emDash));
    // A kept version is looked up only for an installed app, as in withState(), so the page and
    // the JSON agree.
    if (catalog.installedNames().contains(app.name)) {
        if (const auto kept = KeptVersions::find(app.name))
            row(QT_TRANSLATE_NOOP("CatalogCommands", "Kept version"),
                kept->version + QStringLiteral(" · ") + LocaleText::size(kept->bytes));
    }
    row(QT_TRANSLATE_NOOP("CatalogCommands", "Download size"), app.downloadSizeText());
    row(QT_TRANSLATE_NOOP("CatalogCommands", "Developer"), app.developerText());
    row(QT_TRANSLATE_NOOP("CatalogCommands", "Website"), app.websiteText());
    // The two long texts go through plainLines(), while the one-line facts above use plain().
    if (app.description)
        out << '\n' << TerminalText::plainLines(*app.description) << '\n';
    if (app.releaseNotes)
        out << '\n'
            << QCoreApplication::translate("CatalogCommands", "What's new") << '\n'
            << TerminalText::plainLines(*app.releaseNotes) << '\n';
}

QCoro::Task<int> show(CommandIO& io, QStringList arguments) {
    const Options options(arguments, {QStringLiteral("--json")});
    if (const int status = checkOptions(io, QStringLiteral("show"), options, 1, 1); status >= 0)
        co_return status;

    CatalogStore& catalog = io.objects().catalog();
    const bool fetched = co_await loadRemote(catalog);
    noteFailedFetch(io, fetched, catalog);
    const QString slug = options.operands().first();
    // Looked up after the load, and nothing waits from here on, so the list cannot be reloaded
    // while the pointer is in use. It is null for a slug the shelf does not have, which ends the
    // command as a failure.
    const CatalogApp* app = CatalogQueries::app(catalog.apps(), slug);
    if (!app)
        co_return io.fail(
            QCoreApplication::translate("CatalogCommands", "No app “%1” on the shelf. “quorvane shelf” lists its apps.")
                .arg(slug));
    if (options.has(QStringLiteral("--json"))) {
        printJson(io, QJsonDocument(withState(*app, catalog)));
        co_return ExitSuccess;
    }
    printPage(io, *app, catalog);
    co_return ExitSuccess;
}

QCoro::Task<int> updates(CommandIO& io, QStringList arguments) {
    const Options options(arguments, {QStringLiteral("--json")});
    if (const int status = checkOptions(io, QStringLiteral("updates"), options, 0, 0); status >= 0)
        co_return status;

    CatalogStore& catalog = io.objects().catalog();
    const bool fetched = co_await loadRemote(catalog);
    noteFailedFetch(io, fetched, catalog);
    // Taken after the load, so installed versions are compared with the newest shelf that could be
    // had.
    const QList<CatalogApp> pending = catalog.appsNeedingUpdate();
    if (options.has(QStringLiteral("--json"))) {
        printJson(io, QJsonDocument(jsonList(pending, catalog)));
        co_return ExitSuccess;
    }
    // Only the text output says that all is up to date; --json has already printed an empty array
    // by now. Both count as success.
    if (pending.isEmpty()) {
        io.out() << UpdateAllSequence::upToDate() << '\n';
        co_return ExitSuccess;
    }
    const int count = int(pending.size());
    // One update has a sentence of its own; for other counts %Ln puts in the number in the user's
    // locale and picks the plural form, so 3 gives "3 updates available." in English.
    io.out() << (count == 1 ? QCoreApplication::translate("CatalogCommands", "1 update available.")
                            : QCoreApplication::translate("CatalogCommands", "%Ln updates available.", nullptr, count))
             << '\n';
    for (const CatalogApp& app : pending) {
        // One line per app, such as "Name · 1.2 → 1.3", with a dash on either side whose version
        // is unknown. The joined line is cleaned as a whole.
        io.out() << TerminalText::plain(app.name + QStringLiteral(" · ") +
                                        AppInstaller::installedShortVersion(app.name).value_or(emDash) +
                                        QStringLiteral(" → ") + app.version.value_or(emDash))
                 << '\n';
    }
    co_return ExitSuccess;
}
} // namespace

// Each entry gives the name, the usage line, the help text and the handler. The usage and the
// option list in the handler are written separately, so a new option has to be added in both.
QList<Command> catalogCommands() {
    return {
        {QStringLiteral("apps"), QStringLiteral("apps [--json]"),
         QCoreApplication::translate("CommandLine", "list the catalog’s apps"), apps},
        {QStringLiteral("shelf"), QStringLiteral("shelf [--json]"),
         QCoreApplication::translate("CommandLine", "load the shelf and list its apps with their install state"),
         shelf},
        {QStringLiteral("search"), QStringLiteral("search QUERY [--json]"),
         QCoreApplication::translate("CommandLine", "the shelf’s apps whose name, tagline or category matches"),
         search},
        {QStringLiteral("show"), QStringLiteral("show SLUG [--json]"),
         QCoreApplication::translate("CommandLine",
                                     "what the shelf tells about one app (--json: with its screenshots)"),
         show},
        {QStringLiteral("updates"), QStringLiteral("updates [--json]"),
         QCoreApplication::translate("CommandLine", "installed apps whose shelf version differs"), updates},
    };
}
