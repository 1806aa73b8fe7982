/*
 * Checks what the catalogue commands print, as text and as JSON, against the shelf that a running
 * service serves. Expected names, versions and counts are mostly read from that same service,
 * while installed apps are faked by writing a small bundle with a version into a temporary folder.
 * The tests run in the order they are declared and share the install folder and the client's
 * cached shelf. One of them swaps in a hostile shelf for a while and must put the real one back,
 * because the last test stops the service and reads what was cached.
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

    // First of the members, so it is destroyed last, after the service and the install folder.
    std::unique_ptr<TestEnvironment> m_environment;
    QTemporaryDir m_installRoot;
    ServiceProcess m_service;
    QProcessEnvironment m_clientEnvironment;
    // Where the client should say its shelf came from; the first line of the shelf command ends
    // with it.
    QString m_shelfURL;
    // Taken from the service at the start, so the counts expected below follow its data. It must
    // still fit the cached shelf in the last test.
    int m_appCount = 0;

    Run quorvane(const QStringList& arguments) { return ClientProcess::run(arguments, m_clientEnvironment); }

    // An installed copy of a shelf app at `version`, as the installer leaves it.
    void install(const QString& name, const QString& version) {
        // The app's name, not its slug, names the folder: "Shell Deck" becomes "Shell
        // Deck.app/Contents/Info.plist" under the install root.
        const QString contents = m_installRoot.path() + u'/' + name + QStringLiteral(".app/Contents");
        QVERIFY(QDir().mkpath(contents));
        QFile plist(contents + QStringLiteral("/Info.plist"));
        // Opening for writing empties an existing file, so installing an app again just sets its
        // version. A failed QVERIFY in here leaves only this helper; the test is still marked as
        // failed.
        QVERIFY(plist.open(QIODevice::WriteOnly));
        // The property list holds the version and nothing more; that is all the commands under
        // test need to report an app as installed.
        plist.write("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>"
                    "<key>CFBundleShortVersionString</key><string>" +
                    version.toUtf8() + "</string></dict></plist>\n");
    }

    // Asks the service afresh on every call, so it must not be used once the service has stopped.
    // An unknown slug gives an empty object, whose fields read as empty strings.
    QJsonObject shelfApp(const QString& slug) {
        const QJsonArray apps =
            m_service.get(QStringLiteral("api/shelf")).json().value(QStringLiteral("apps")).toArray();
        for (const QJsonValue app : apps) {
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
        // Points the client at the temporary folder, so apps really installed on the machine can
        // neither show up in the output nor be touched.
        m_clientEnvironment.insert(QStringLiteral("QUORVANE_INSTALL_ROOT"), m_installRoot.path());
        m_shelfURL = m_service.baseUrl().toString() + QStringLiteral("/api/shelf");
        m_appCount = static_cast<int>(
            m_service.get(QStringLiteral("api/shelf")).json().value(QStringLiteral("apps")).toArray().size());
    }

    // One app is installed at an old version and one at the shelf's own, so the same output shows
    // both an "Update" row and an "Installed" row.
    void shelfFromTheService() {
        const QJsonObject focusFlow = shelfApp(QStringLiteral("focus-flow"));
        const QJsonObject vaultKeeper = shelfApp(QStringLiteral("vault-keeper"));
        const QString focusName = focusFlow.value(QStringLiteral("name")).toString();
        const QString vaultName = vaultKeeper.value(QStringLiteral("name")).toString();
        const QString vaultVersion = vaultKeeper.value(QStringLiteral("version")).toString();
        install(focusName, QStringLiteral("0.1"));
        install(vaultName, vaultVersion);

        const Run run = quorvane({QStringLiteral("shelf")});
        QCOMPARE(run.status, 0);
        const QStringList lines = run.out.split(u'\n', Qt::SkipEmptyParts);
        // value(0) gives an empty string for an empty list, where first() would not be allowed, so
        // a run without output fails with its stderr shown.
        QVERIFY2(lines.value(0).startsWith(QStringLiteral("Remote shelf · %1 apps · ").arg(m_appCount)),
                 qPrintable(run.out + run.err));
        QVERIFY(lines.value(0).endsWith(QStringLiteral(" banners · ") + m_shelfURL));
        // A heading and then one row for each app.
        QCOMPARE(lines.size(), m_appCount + 1);
        QVERIFY(lines.contains(
            QStringLiteral("%1 · %2 · Update 0.1 → %3")
                .arg(focusName, QStringLiteral("Focus"), focusFlow.value(QStringLiteral("version")).toString())));
        QVERIFY(run.out.contains(vaultName + QStringLiteral(" · Privacy · Installed ") + vaultVersion));
        // The log line stands as written, with nothing in front of it.
        const QString logged = QStringLiteral("[Shelf] loaded remote: %1 apps, ").arg(m_appCount);
        const QStringList errorLines = run.err.split(u'\n');
        QVERIFY2(std::any_of(errorLines.cbegin(), errorLines.cend(),
                             [&](const QString& line) { return line.startsWith(logged); }),
                 qPrintable(run.err));

        // The output is compared whole: just the app at 0.1 is listed, and the one at the shelf's
        // version does not appear.
        const Run updates = quorvane({QStringLiteral("updates")});
        QCOMPARE(updates.status, 0);
        QCOMPARE(updates.out, QStringLiteral("1 update available.\n%1 · 0.1 → %2\n")
                                  .arg(focusName, focusFlow.value(QStringLiteral("version")).toString()));

        // The JSON form is a bare array with the same single entry.
        const Run json = quorvane({QStringLiteral("updates"), QStringLiteral("--json")});
        const QJsonArray pending = QJsonDocument::fromJson(json.out.toUtf8()).array();
        QCOMPARE(pending.size(), 1);
        QCOMPARE(pending.first().toObject().value(QStringLiteral("installedVersion")).toString(),
                 QStringLiteral("0.1"));
        QVERIFY(pending.first().toObject().value(QStringLiteral("needsUpdate")).toBool());
    }

    void search() {
        // Spaces around the words and capitals must not matter. Each printed row has to show the
        // word, so a search that returned the entire shelf would fail here.
        const Run run = quorvane({QStringLiteral("search"), QStringLiteral("  PRIVACY ")});
        QCOMPARE(run.status, 0);
        QVERIFY(!run.out.isEmpty());
        for (const QString& line : run.out.split(u'\n', Qt::SkipEmptyParts))
            QVERIFY2(line.contains(QStringLiteral("rivacy"), Qt::CaseInsensitive), qPrintable(line));

        // No match is told in a sentence that quotes the words. A search without words is a usage
        // error, status 2.
        const Run none = quorvane({QStringLiteral("search"), QStringLiteral("zzzz-nothing")});
        QCOMPARE(none.out, QStringLiteral("No apps match “zzzz-nothing”.\n"));
        QCOMPARE(quorvane({QStringLiteral("search")}).status, 2);
    }

    // `show SLUG`: the facts of an app's page as the service's shelf gives them, each left out when
    // the shelf says nothing; an unknown slug fails like the other commands' errors.
    void show_data() {
        // The lines of a row must stand next to each other in stdout, in order, but need not be
        // all of it; an empty string is a blank line. Labels are padded to 15 columns, so
        // "Version" is followed by eight spaces and "Download size" by two.
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("status");
        QTest::addColumn<QStringList>("lines");   // whole lines of stdout, in this order
        QTest::addColumn<QStringList>("missing"); // texts stdout must not hold
        QTest::addColumn<QString>("error");       // the start of stderr
        // The installed version 3.3.9 comes from show(), which writes that copy before each row;
        // the 3.4.0 above it is the shelf's.
        QTest::newRow("installed app with every key")
            << QStringList{QStringLiteral("show"), QStringLiteral("shell-deck")} << 0
            << QStringList{QStringLiteral("Shell Deck"),
                           QStringLiteral("For builders"), // the banner's feature tag
                           QString(),
                           QStringLiteral("Category       Build"),
                           QStringLiteral("Version        3.4.0"),
                           QStringLiteral("Installed      3.3.9"),
                           QStringLiteral("Download size  22.1 MB"),
                           QStringLiteral("Developer      Northlight Labs"),
                           QStringLiteral("Website        https://northlight.example/shell-deck"),
                           QString(),
                           QStringLiteral("Shell Deck pins a terminal session to every project and shows their builds "
                                          "side by side."),
                           QString(),
                           QStringLiteral("What's new"),
                           QStringLiteral("Sessions restore their scroll-back after a restart."),
                           QStringLiteral("Faster start with many projects.")}
            << QStringList() << QString();
        // Starts in the middle of the page, at the size. That is in decimal megabytes: the shelf
        // says 48,200,000 bytes, printed as 48.2 MB, where units of 1024 would give 46.0. The
        // empty string at the end asks for a blank line after the description, so something else
        // has to follow it.
        QTest::newRow("paragraphs of a description")
            << QStringList{QStringLiteral("show"), QStringLiteral("focus-flow")} << 0
            << QStringList{QStringLiteral("Download size  48.2 MB"),
                           QStringLiteral("Developer      Northlight Labs"),
                           QStringLiteral("Website        https://northlight.example/focus-flow"),
                           QString(),
                           QStringLiteral("Focus Flow turns your day into calm, timed sessions of deep work with "
                                          "short breaks in between."),
                           QString(),
                           QStringLiteral("Pick a length, name what you are working on and let the rest of the "
                                          "desktop fade. When a session ends, a soft chime and a breathing prompt "
                                          "bring you back."),
                           QString()}
            << QStringList() << QString();
        // Facts the shelf does not give leave no label behind: the listed texts must not appear
        // anywhere in the output.
        QTest::newRow("app without page keys")
            << QStringList{QStringLiteral("show"), QStringLiteral("daily-ledger")} << 0
            << QStringList{QStringLiteral("Daily Ledger"), QStringLiteral("A journal that keeps itself tidy"),
                           QString(), QStringLiteral("Category       Focus"), QStringLiteral("Version        1.2.0")}
            << QStringList{QStringLiteral("Download size"), QStringLiteral("Developer"), QStringLiteral("Website"),
                           QStringLiteral("What's new")}
            << QString();
        QTest::newRow("coming soon: no notes, no size")
            << QStringList{QStringLiteral("show"), QStringLiteral("mask-mail")} << 0
            << QStringList{QStringLiteral("Developer      Ember & Oak")}
            << QStringList{QStringLiteral("Download size"), QStringLiteral("What's new")} << QString();
        QTest::newRow("unknown slug") << QStringList{QStringLiteral("show"), QStringLiteral("no-such-app")} << 1
                                      << QStringList() << QStringList()
                                      << QStringLiteral("No app “no-such-app” on the shelf.");
        // The slug of an existing app in other capitals is as unknown as an invented one, unlike
        // the search, which ignores case.
        QTest::newRow("slugs are exact") << QStringList{QStringLiteral("show"), QStringLiteral("Shell-Deck")} << 1
                                         << QStringList() << QStringList()
                                         << QStringLiteral("No app “Shell-Deck” on the shelf.");
        // Too few or too many arguments are usage errors with status 2 and the command's name in
        // front; a well-formed slug that is not on the shelf gives 1.
        QTest::newRow("no slug") << QStringList{QStringLiteral("show")} << 2 << QStringList() << QStringList()
                                 << QStringLiteral("quorvane show: ");
        QTest::newRow("two slugs") << QStringList{QStringLiteral("show"), QStringLiteral("a"), QStringLiteral("b")} << 2
                                   << QStringList() << QStringList() << QStringLiteral("quorvane show: ");
    }

    void show() {
        QFETCH(QStringList, arguments);
        QFETCH(int, status);
        QFETCH(QStringList, lines);
        QFETCH(QStringList, missing);
        QFETCH(QString, error);
        // Written for every row, though only the row for this app shows it. The content is the
        // same each time, so the rows do not depend on their order.
        install(QStringLiteral("Shell Deck"), QStringLiteral("3.3.9"));
        const Run run = quorvane(arguments);
        QCOMPARE(run.status, status);
        if (!lines.isEmpty()) {
            // The block must start at the beginning of the output or right after a line break and
            // must end with one, so its first and last lines are compared whole and not as parts
            // of longer lines.
            const QString joined = lines.join(u'\n') + u'\n';
            QVERIFY2(run.out.startsWith(joined) || run.out.contains(u'\n' + joined), qPrintable(run.out));
        }
        for (const QString& text : missing)
            QVERIFY2(!run.out.contains(text), qPrintable(text));
        // An error leaves stdout empty, so a script reading it never takes an error text for an
        // app's page.
        if (status != 0)
            QVERIFY(run.out.isEmpty());
        // Only the shelf's own log line, then the error, if any.
        QStringList errorLines = run.err.split(u'\n', Qt::SkipEmptyParts);
        errorLines.removeIf([](const QString& line) { return line.startsWith(QStringLiteral("[Shelf] ")); });
        // Without an expected error nothing may be left on stderr. With one, the first remaining
        // line must start with it; if no line remains, value(0) is empty and the check fails.
        QVERIFY2(error.isEmpty() ? errorLines.isEmpty() : errorLines.value(0).startsWith(error), qPrintable(run.err));
    }

    // --json: the same facts with the screenshots' addresses, which the service answers.
    void showAsJson() {
        const Run run = quorvane({QStringLiteral("show"), QStringLiteral("focus-flow"), QStringLiteral("--json")});
        QCOMPARE(run.status, 0);
        const QJsonObject app = QJsonDocument::fromJson(run.out.toUtf8()).object();
        const QJsonObject shelf = shelfApp(QStringLiteral("focus-flow"));
        // The values must be equal as JSON, type included. The size therefore stays a number of
        // bytes here, although the page prints it as megabytes.
        for (const char* key :
             {"name", "version", "description", "releaseNotes", "downloadSize", "developer", "website", "screenshots"})
            QCOMPARE(app.value(QLatin1String(key)), shelf.value(QLatin1String(key)));
        QCOMPARE(app.value(QStringLiteral("category")).toString(), QStringLiteral("Focus"));
        QCOMPARE(app.value(QStringLiteral("downloadSize")).toInteger(), 48'200'000);
        const QJsonArray screenshots = app.value(QStringLiteral("screenshots")).toArray();
        QCOMPARE(screenshots.size(), 5);
        // The address is used just as the command printed it, so this also shows that it can be
        // fetched as it stands.
        const auto picture = m_service.get(screenshots.last().toString());
        QCOMPARE(picture.status, 200);
        // The first four bytes of a PNG file's signature. The hex escape ends before the P, which
        // is not a hex digit.
        QVERIFY(picture.body.startsWith("\x89PNG"));
        // Present for an app that this test class has installed in the first test.
        QVERIFY(app.contains(QStringLiteral("installed")));

        const Run bare = quorvane({QStringLiteral("show"), QStringLiteral("daily-ledger"), QStringLiteral("--json")});
        const QJsonObject plain = QJsonDocument::fromJson(bare.out.toUtf8()).object();
        QCOMPARE(plain.value(QStringLiteral("id")).toString(), QStringLiteral("daily-ledger"));
        // Facts that the shelf does not give are left out altogether, not written as null or as
        // empty strings.
        for (const char* key : {"description", "releaseNotes", "downloadSize", "developer", "website", "screenshots"})
            QVERIFY2(!plain.contains(QLatin1String(key)), key);
    }

    // Names and taglines that try to retitle or clear the terminal, ring, forge a line or reverse
    // what follows reach it without any control, separator or direction character: dropped from
    // what the shelf says, and every other text from outside with each control replaced. --json
    // writes what is left of them as escapes, so a JSON reader still reads the text as it came.
    void serviceTextIsPrintedWithoutControls() {
        // Holds an escape sequence that sets the terminal's title, a bell, a line break, a
        // right-to-left override, an opened and closed isolate and a line separator. Only those
        // characters are dropped; the printable rest of the sequence stays, so "]0;owned" is still
        // part of the expected name.
        const QString name = QStringLiteral("Evil\u001b]0;owned\u0007\r\nApp\u202egnp.exe\u2066\u2069\u2028!");
        // U+009B is the one-character form of ESC [, so "2J" after either would clear the screen.
        // Without the introducer both are plain text.
        const QString tagline = QStringLiteral("Tag\u009b2J\u007f\u001b[2Jline");
        // The blank line between the paragraphs is real and must survive, with CR LF turned into
        // plain line breaks. The Unicode separators next to it must go.
        const QString description =
            QStringLiteral("First\u001b[2J paragraph.\u2029\r\n\r\nSecond\u009d paragraph.\u2028");
        const QString iconUrl = QStringLiteral("https://cdn.example/\u009b\u007f\u202e.png");
        // The developer's text tries to forge a row: it breaks the line and goes on with "Website"
        // padded to the page's own 15 columns. The website has a control character in it, so the
        // page must show no website at all.
        const QJsonObject document{
            {QStringLiteral("apps"),
             QJsonArray{
                 QJsonObject{{QStringLiteral("slug"), QStringLiteral("evil")},
                             {QStringLiteral("name"), name},
                             {QStringLiteral("tagline"), tagline},
                             {QStringLiteral("iconUrl"), iconUrl},
                             {QStringLiteral("platform"), QStringLiteral("Linux\u202e\u0085")},
                             {QStringLiteral("description"), description},
                             {QStringLiteral("releaseNotes"), QStringLiteral("Fixed\u0007\u202e it.\nAnd this.")},
                             {QStringLiteral("developer"), QStringLiteral("Maker\r\nWebsite        https://x")},
                             {QStringLiteral("website"), QStringLiteral("https://maker.example/\u001b")}}}}};
        // From here until the faults are cleared the service answers with this document,
        // well-formed JSON with one app, in place of its own shelf.
        QVERIFY(m_service.setFault(QStringLiteral("shelf-invalid"),
                                   {{QStringLiteral("body"), QString::fromUtf8(QJsonDocument(document).toJson())}}));
        // The name with its controls, separators and direction characters dropped and nothing put
        // in their place. The log line checked at the end differs: there each control or separator
        // leaves a U+FFFD.
        const QString shownName = QStringLiteral("Evil]0;ownedAppgnp.exe!");
        const QString shownTagline = QStringLiteral("Tag2J[2Jline");
        // All seven runs come first and are compared later, so a failed comparison cannot leave
        // the hostile shelf in force, or in the cache, for the next test.
        const Run shelf = quorvane({QStringLiteral("shelf")});
        const Run search = quorvane({QStringLiteral("search"), QStringLiteral("owned")});
        const Run apps = quorvane({QStringLiteral("apps")}); // the shelf as cached just now
        const Run show = quorvane({QStringLiteral("show"), QStringLiteral("evil")});
        const Run shelfJson = quorvane({QStringLiteral("shelf"), QStringLiteral("--json")});
        const Run searchJson = quorvane({QStringLiteral("search"), QStringLiteral("owned"), QStringLiteral("--json")});
        const Run showJson = quorvane({QStringLiteral("show"), QStringLiteral("evil"), QStringLiteral("--json")});
        QVERIFY(m_service.clearFaults());
        // The service's own shelf back in the cache for what follows.
        QCOMPARE(quorvane({QStringLiteral("shelf")}).status, 0);

        QCOMPARE(shelf.status, 0);
        // The leading line break shows that the name begins a row of its own below the heading.
        QVERIFY2(shelf.out.contains(u'\n' + shownName + QStringLiteral(" · ")), qPrintable(shelf.out));
        QCOMPARE(search.status, 0);
        QVERIFY2(search.out.startsWith(shownName + QStringLiteral(" · ")), qPrintable(search.out));
        QVERIFY2(search.out.endsWith(QStringLiteral(" · ") + shownTagline + u'\n'), qPrintable(search.out));
        QCOMPARE(apps.status, 0);
        QVERIFY2(apps.out.contains(shownName + QStringLiteral(" · ")), qPrintable(apps.out));
        // Texts of several lines keep their line breaks, and nothing else: no forged row, no website
        // that would not open as it reads.
        QCOMPARE(show.status, 0);
        QVERIFY2(show.out.startsWith(shownName + u'\n' + shownTagline + QStringLiteral("\n\n")), qPrintable(show.out));
        // In a field of one line the break is dropped, so the forged label ends up as harmless
        // text on the developer's row.
        QVERIFY2(show.out.contains(QStringLiteral("Developer      MakerWebsite        https://x\n")),
                 qPrintable(show.out));
        // The CR LF pairs have become single line breaks and the separators are gone, leaving
        // exactly one blank line between the paragraphs.
        QVERIFY2(show.out.contains(QStringLiteral("\nFirst[2J paragraph.\n\nSecond paragraph.\n")),
                 qPrintable(show.out));
        QVERIFY2(show.out.endsWith(QStringLiteral("What's new\nFixed it.\nAnd this.\n")), qPrintable(show.out));
        QVERIFY(!show.out.contains(QStringLiteral("\nWebsite")));
        // Both streams of each run are scanned, JSON included. Looking at single UTF-16 units is
        // enough, because every character looked for fits in one unit.
        for (const Run* run : {&shelf, &search, &apps, &show, &shelfJson, &searchJson, &showJson}) {
            for (const QChar character : run->out + run->err) {
                const char16_t unit = character.unicode();
                // The line feed is the only control allowed, so even a tab fails. The second range
                // starts at DEL and covers the C1 controls up to U+009F.
                QVERIFY2(unit == u'\n' || !(unit < 0x20 || (unit >= 0x7F && unit <= 0x9F)),
                         qPrintable(QStringLiteral("U+%1 printed").arg(int(unit), 4, 16, QLatin1Char('0'))));
                // The embeddings and overrides, the isolates, and the line and paragraph
                // separators. These are not control characters by code range, so the check above
                // would let them pass.
                QVERIFY2(!(unit >= 0x202A && unit <= 0x202E) && !(unit >= 0x2066 && unit <= 0x2069) && unit != 0x2028 &&
                             unit != 0x2029,
                         qPrintable(QStringLiteral("U+%1 printed").arg(int(unit), 4, 16, QLatin1Char('0'))));
            }
        }
        // --json: the names as the screens show them; an address as it came, written with escapes.
        for (const Run* run : {&shelfJson, &searchJson, &showJson}) {
            QCOMPARE(run->status, 0);
            const QJsonDocument json = QJsonDocument::fromJson(run->out.toUtf8());
            // The three commands have different shapes: the shelf is an object with "apps", the
            // search an array, and show the app itself. For show the list is empty and this object
            // stays; for the other two the loop picks the entry by its id.
            QJsonObject evil = json.object();
            const QJsonArray list =
                json.isArray() ? json.array() : json.object().value(QStringLiteral("apps")).toArray();
            for (const QJsonValue app : list) {
                if (app.toObject().value(QStringLiteral("id")) == QStringLiteral("evil"))
                    evil = app.toObject();
            }
            QCOMPARE(evil.value(QStringLiteral("name")).toString(), shownName);
            QCOMPARE(evil.value(QStringLiteral("platform")).toString(), QStringLiteral("Linux"));
            // Parsed back, the address equals the original character for character, so the escapes
            // have lost nothing.
            QCOMPARE(evil.value(QStringLiteral("iconUrl")).toString(), iconUrl);
            // The raw string keeps its backslashes, so this looks for the six-character escapes as
            // written in the output, not for the characters they stand for.
            QVERIFY2(run->out.contains(QStringLiteral(R"(https://cdn.example/\u009b\u007f\u202e.png)")),
                     qPrintable(run->out));
        }
        // The log line names the first app too.
        QVERIFY2(shelf.err.contains(QStringLiteral("first=Evil\uFFFD]0;owned\uFFFD\uFFFD\uFFFDAppgnp.exe\uFFFD!")),
                 qPrintable(shelf.err));
    }

    // Last: the service goes away.
    void shelfFromTheCacheWhenTheServiceIsGone() {
        // Nothing after this can reach the service, which is why the test has to stay at the end.
        m_service.stop();
        const Run run = quorvane({QStringLiteral("shelf"), QStringLiteral("--json")});
        QCOMPARE(run.status, 0);
        const QJsonObject shelf = QJsonDocument::fromJson(run.out.toUtf8()).object();
        const QString status = shelf.value(QStringLiteral("status")).toString();
        // The count matches because the test before fetched the real shelf again after its fault
        // was cleared. The reason for the failed fetch is not compared, only that the bracket
        // closes after it.
        QVERIFY2(status.startsWith(QStringLiteral("Cached shelf · %1 apps (fetch failed: ").arg(m_appCount)),
                 qPrintable(status));
        QVERIFY(status.endsWith(u')'));
        QCOMPARE(shelf.value(QStringLiteral("apps")).toArray().size(), m_appCount);
        // The source still reads "remote" for a cached copy; it is the status text that tells the
        // cache was used.
        QCOMPARE(shelf.value(QStringLiteral("source")).toString(), QStringLiteral("remote"));
    }
};

// The commands need no display, so a QCoreApplication is enough.
QTEST_GUILESS_MAIN(TestCatalogCommands)
#include "tst_catalogcommands.moc"
