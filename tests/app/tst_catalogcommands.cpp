/*
 * Runs the catalogue commands as child processes and checks their text and JSON against what the
 * service itself returns. Expected names, versions and counts are read from the service, so they
 * follow its sample data. The install folder and the client's cache are shared by all the tests,
 * which makes their order matter. The first test installs two apps, a later one puts a hostile
 * shelf in the cache and then restores it, and the last stops the service and reads what was
 * cached.
 */
#include "ClientProcess.h"
#include "ServiceProcess.h"
#include "TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>

// `quorvane shelf`, `search` and `updates` against a running quorvane-service, then with it stopped.
class TestCatalogCommands : public QObject {
    Q_OBJECT

    using Run = ClientProcess::Run;

    std::unique_ptr<TestEnvironment> m_environment;
    // Removed with its contents when the test object goes, so the fake installs leave nothing
    // behind.
    QTemporaryDir m_installRoot;
    ServiceProcess m_service;
    // Filled once in initTestCase; each command gets it, so all of them see the same service and
    // install folder.
    QProcessEnvironment m_clientEnvironment;
    QString m_shelfURL;
    // Taken from the service before any fault is set, and used later to check the cached shelf as
    // well.
    int m_appCount = 0;

    Run quorvane(const QStringList& arguments) { return ClientProcess::run(arguments, m_clientEnvironment); }

    // An installed copy of a shelf app at `version`, as the installer leaves it.
    void install(const QString& name, const QString& version) {
        // A bundle is a folder here: a name of "X" gives X.app/Contents, where the plist is
        // written.
        const QString contents = m_installRoot.path() + u'/' + name + QStringLiteral(".app/Contents");
        QVERIFY(QDir().mkpath(contents));
        QFile plist(contents + QStringLiteral("/Info.plist"));
        QVERIFY(plist.open(QIODevice::WriteOnly));
        // The short version string is the only key written, so that is where the commands have to
        // get the installed version from.
        plist.write("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>"
                    "<key>CFBundleShortVersionString</key><string>" +
                    version.toUtf8() + "</string></dict></plist>\n");
    }

    // Asks the service directly and not through the client, so the expected values do not depend
    // on the code being tested. An unknown slug gives an empty object.
    QJsonObject shelfApp(const QString& slug) {
        const QJsonArray apps =
            m_service.get(QStringLiteral("api/shelf")).json().value(QStringLiteral("apps")).toArray();
        for (const QJsonValue& app : apps) {
            if (app.toObject().value(QStringLiteral("slug")).toString() == slug)
                return app.toObject();
        }
        return {};
    }

private Q_SLOTS:
    void initTestCase() {
        m_environment = std::make_unique<TestEnvironment>();
        QVERIFY2(m_service.start(), qPrintable(m_service.errorString()));
        m_clientEnvironment = m_service.clientEnvironment();
        // Added to the client's copy only; without it the commands would look at the apps
        // installed on this machine.
        m_clientEnvironment.insert(QStringLiteral("QUORVANE_INSTALL_ROOT"), m_installRoot.path());
        m_shelfURL = m_service.baseUrl().toString() + QStringLiteral("/api/shelf");
        m_appCount = static_cast<int>(
            m_service.get(QStringLiteral("api/shelf")).json().value(QStringLiteral("apps")).toArray().size());
    }

    void shelfFromTheService() {
        const QJsonObject focusFlow = shelfApp(QStringLiteral("focus-flow"));
        const QJsonObject vaultKeeper = shelfApp(QStringLiteral("vault-keeper"));
        const QString focusName = focusFlow.value(QStringLiteral("name")).toString();
        const QString vaultName = vaultKeeper.value(QStringLiteral("name")).toString();
        const QString vaultVersion = vaultKeeper.value(QStringLiteral("version")).toString();
        // 0.1 is meant to be older than the shelf's version, while the second app gets exactly the
        // shelf's version. One must show an update and the other must not.
        install(focusName, QStringLiteral("0.1"));
        install(vaultName, vaultVersion);

        const Run run = quorvane({QStringLiteral("shelf")});
        QCOMPARE(run.status, 0);
        const QStringList lines = run.out.split(u'\n', Qt::SkipEmptyParts);
        QVERIFY2(lines.value(0).startsWith(QStringLiteral("Remote shelf · %1 apps · ").arg(m_appCount)),
                 qPrintable(run.out + run.err));
        QVERIFY(lines.value(0).endsWith(QStringLiteral(" banners · ") + m_shelfURL));
        // One heading and one line per app. Empty parts were skipped, so the newline at the end
        // adds no extra line.
        QCOMPARE(lines.size(), m_appCount + 1);
        // Matches a whole line, so the name, category and both versions must stand together in
        // this order.
        QVERIFY(lines.contains(
            QStringLiteral("%1 · %2 · Update 0.1 → %3")
                .arg(focusName, QStringLiteral("Focus"), focusFlow.value(QStringLiteral("version")).toString())));
        QVERIFY(run.out.contains(vaultName + QStringLiteral(" · Privacy · Installed ") + vaultVersion));
        // The log line stands as written, with nothing in front of it.
        const QString logged = QStringLiteral("[Shelf] loaded remote: %1 apps, ").arg(m_appCount);
        // Any line may match, because the error stream can carry other messages; it must begin
        // with the text, so a prefix added by the logger fails.
        const QStringList errorLines = run.err.split(u'\n');
        QVERIFY2(std::any_of(errorLines.cbegin(), errorLines.cend(),
                             [&](const QString& line) { return line.startsWith(logged); }),
                 qPrintable(run.err));

        const Run updates = quorvane({QStringLiteral("updates")});
        QCOMPARE(updates.status, 0);
        // The exact text also proves that the app installed at the current version is left out.
        QCOMPARE(updates.out, QStringLiteral("1 update available.\n%1 · 0.1 → %2\n")
                                  .arg(focusName, focusFlow.value(QStringLiteral("version")).toString()));

        const Run json = quorvane({QStringLiteral("updates"), QStringLiteral("--json")});
        const QJsonArray pending = QJsonDocument::fromJson(json.out.toUtf8()).array();
        QCOMPARE(pending.size(), 1);
        QCOMPARE(pending.first().toObject().value(QStringLiteral("installedVersion")).toString(),
                 QStringLiteral("0.1"));
        // The version text alone would not show that the app is seen as outdated, so the flag is
        // checked too.
        QVERIFY(pending.first().toObject().value(QStringLiteral("needsUpdate")).toBool());
    }

    void search() {
        // Spaces around the words and capital letters must not matter to the search.
        const Run run = quorvane({QStringLiteral("search"), QStringLiteral("  PRIVACY ")});
        QCOMPARE(run.status, 0);
        QVERIFY(!run.out.isEmpty());
        // Each result has to show the word somewhere in its line, for example in the category
        // column.
        for (const QString& line : run.out.split(u'\n', Qt::SkipEmptyParts))
            QVERIFY2(line.contains(QStringLiteral("rivacy"), Qt::CaseInsensitive), qPrintable(line));

        const Run none = quorvane({QStringLiteral("search"), QStringLiteral("zzzz-nothing")});
        QCOMPARE(none.out, QStringLiteral("No apps match this view yet.\n"));
        // A search without a term is a usage error with status 2, unlike a search without results,
        // which only prints a line.
        QCOMPARE(quorvane({QStringLiteral("search")}).status, 2);
    }

    // Names and taglines that try to retitle or clear the terminal, ring, forge a line or reverse
    // what follows reach it with every control character replaced and no direction control.
    void serviceTextIsPrintedWithoutControls() {
        // Holds an escape sequence that sets a title, a bell, a line break, a right-to-left
        // override and two isolate marks.
        const QString name = QStringLiteral("Evil\u001b]0;owned\u0007\r\nApp\u202egnp.exe\u2066\u2069");
        // U+009B is the one-character form of escape plus "[", so clearing the screen is tried
        // both ways, with a delete character in between.
        const QString tagline = QStringLiteral("Tag\u009b2J\u007f\u001b[2Jline");
        // QJsonDocument escapes the control characters, so the body is valid JSON and the client
        // decodes them again.
        const QJsonObject document{
            {QStringLiteral("apps"), QJsonArray{QJsonObject{{QStringLiteral("slug"), QStringLiteral("evil")},
                                                            {QStringLiteral("name"), name},
                                                            {QStringLiteral("tagline"), tagline}}}}};
        // The service returns this body for the shelf until clearFaults() is called, so the fault
        // covers the runs in between.
        QVERIFY(m_service.setFault(QStringLiteral("shelf-invalid"),
                                   {{QStringLiteral("body"), QString::fromUtf8(QJsonDocument(document).toJson())}}));
        // Each control character becomes one U+FFFD: one for the escape, then three for bell,
        // carriage return and newline. The three direction marks vanish without a replacement, so
        // "App" and "gnp.exe" join up.
        const QString shownName = QStringLiteral("Evil\uFFFD]0;owned\uFFFD\uFFFD\uFFFDAppgnp.exe");
        const QString shownTagline = QStringLiteral("Tag\uFFFD2J\uFFFD\uFFFD[2Jline");
        const Run shelf = quorvane({QStringLiteral("shelf")});
        // "owned" stands inside the app's name, so the search is bound to find it.
        const Run search = quorvane({QStringLiteral("search"), QStringLiteral("owned")});
        const Run apps = quorvane({QStringLiteral("apps")}); // the shelf as cached just now
        // Cleared before the checks, so a failed one cannot leave the fault on for the next test.
        QVERIFY(m_service.clearFaults());
        // The service's own shelf back in the cache for what follows.
        QCOMPARE(quorvane({QStringLiteral("shelf")}).status, 0);

        QCOMPARE(shelf.status, 0);
        // The newline in front shows that the name starts a line of its own below the heading;
        // search prints no heading, so its output starts with the name.
        QVERIFY2(shelf.out.contains(u'\n' + shownName + QStringLiteral(" · ")), qPrintable(shelf.out));
        QCOMPARE(search.status, 0);
        QVERIFY2(search.out.startsWith(shownName + QStringLiteral(" · ")), qPrintable(search.out));
        QVERIFY2(search.out.endsWith(QStringLiteral(" · ") + shownTagline + u'\n'), qPrintable(search.out));
        QCOMPARE(apps.status, 0);
        QVERIFY2(apps.out.contains(shownName + QStringLiteral(" · ")), qPrintable(apps.out));
        for (const Run* run : {&shelf, &search, &apps}) {
            for (const QChar character : run->out + run->err) {
                const char16_t unit = character.unicode();
                // Newline is the one control character allowed, as it ends the lines. A tab, below
                // 0x20, would fail, and so would the range from 0x7F to 0x9F.
                QVERIFY2(unit == u'\n' || !(unit < 0x20 || (unit >= 0x7F && unit <= 0x9F)),
                         qPrintable(QStringLiteral("U+%1 printed").arg(int(unit), 4, 16, QLatin1Char('0'))));
                // The two ranges hold the embedding, override and isolate marks, which could
                // reorder the text after them.
                QVERIFY2(!(unit >= 0x202A && unit <= 0x202E) && !(unit >= 0x2066 && unit <= 0x2069),
                         qPrintable(QStringLiteral("U+%1 printed").arg(int(unit), 4, 16, QLatin1Char('0'))));
            }
        }
        // The log line names the first app too.
        QVERIFY2(shelf.err.contains(QStringLiteral("first=") + shownName), qPrintable(shelf.err));
    }

    // Last: the service goes away.
    void shelfFromTheCacheWhenTheServiceIsGone() {
        // Not started again, so a test that needs the service has to stand above this one.
        m_service.stop();
        const Run run = quorvane({QStringLiteral("shelf"), QStringLiteral("--json")});
        QCOMPARE(run.status, 0);
        const QJsonObject shelf = QJsonDocument::fromJson(run.out.toUtf8()).object();
        const QString status = shelf.value(QStringLiteral("status")).toString();
        // The text in brackets depends on how the connection failed, so only its start and the
        // closing bracket are checked.
        QVERIFY2(status.startsWith(QStringLiteral("Cached shelf · %1 apps (fetch failed: ").arg(m_appCount)),
                 qPrintable(status));
        QVERIFY(status.endsWith(u')'));
        // The full count shows that the cache holds the service's own shelf again and not the
        // single app of the faulty one.
        QCOMPARE(shelf.value(QStringLiteral("apps")).toArray().size(), m_appCount);
        // The source stays "remote" for a cached copy: it tells where the shelf came from, while
        // the status line tells how it was read this time.
        QCOMPARE(shelf.value(QStringLiteral("source")).toString(), QStringLiteral("remote"));
    }
};

QTEST_GUILESS_MAIN(TestCatalogCommands)
#include "tst_catalogcommands.moc"
