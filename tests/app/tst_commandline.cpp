/*
 * Runs the client as a separate process and checks what a user or script sees of it: exit status,
 * stdout and stderr. The table-driven tests take their rows from the matching _data function,
 * adapt a copy of the system environment and hand it to ClientProcess::run, whose result they
 * compare with the row. The JSON and help tests run one fixed command and take its output apart. A
 * usage error is expected to end with status 2, and a command that succeeds with 0.
 */
#include "ClientProcess.h"
#include "TestEnvironment.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

using ClientProcess::Run;

class TestCommandLine : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Kept in a member rather than in a local, so the environment outlives this slot and lasts
    // through the test functions.
    void initTestCase() { m_environment = std::make_unique<TestEnvironment>(); }

    void appsAsJson() {
        const Run run = ClientProcess::run({QStringLiteral("apps"), QStringLiteral("--json")});
        QCOMPARE(run.status, 0);
        QJsonParseError error;
        // array() gives an empty array when parsing fails or the top level is something else, so
        // such output fails at the two checks below. They also guard first() and last(), which
        // must not be called on an empty array.
        const QJsonArray apps = QJsonDocument::fromJson(run.out.toUtf8(), &error).array();
        QCOMPARE(error.error, QJsonParseError::NoError);
        QCOMPARE(apps.size(), 13);
        const QJsonObject first = apps.first().toObject();
        for (const char* key : {"id", "name", "tagline", "ratingPercent", "category", "platform", "iconSymbol",
                                "iconColors", "bannerShowsInstall", "comingSoon", "trendingRank"})
            QVERIFY2(first.contains(QLatin1String(key)), key);
        // An app without a rank leaves the key out altogether instead of writing null, so a reader
        // has to test for its presence.
        QVERIFY(!apps.last().toObject().contains(QStringLiteral("trendingRank")));
        QCOMPARE(first.value(QStringLiteral("iconColors")).toArray().first().toString().size(), 7);
    }

    // An empty baseURL leaves the variable as the system environment has it. An empty stderrHas
    // makes no demand, since a string contains the empty string.
    void statuses_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("baseURL");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("stderrHas");
        QTest::newRow("help") << QStringList{QStringLiteral("--help")} << "" << 0 << "";
        QTest::newRow("version") << QStringList{QStringLiteral("--version")} << "" << 0 << "";
        QTest::newRow("apps") << QStringList{QStringLiteral("apps")} << "" << 0 << "";
        QTest::newRow("command help") << QStringList{QStringLiteral("apps"), QStringLiteral("--help")} << "" << 0 << "";
        QTest::newRow("unknown command") << QStringList{QStringLiteral("bogus")} << "" << 2 << "unknown command";
        QTest::newRow("unknown option") << QStringList{QStringLiteral("apps"), QStringLiteral("--xml")} << "" << 2
                                        << "unknown option";
        QTest::newRow("extra operand") << QStringList{QStringLiteral("apps"), QStringLiteral("x")} << "" << 2
                                       << "unexpected argument";
        QTest::newRow("window option unknown") << QStringList{QStringLiteral("--bogus")} << "" << 2 << "unknown option";
        QTest::newRow("screenshot without file")
            << QStringList{QStringLiteral("--screenshot")} << "" << 2 << "needs a file";
        // The refusal has to quote the offending address, so that the user sees which setting was
        // meant.
        QTest::newRow("remote http base refused")
            << QStringList{QStringLiteral("apps")} << "http://api.example.org" << 2 << "http://api.example.org";
        QTest::newRow("base with path refused")
            << QStringList{QStringLiteral("apps")} << "https://api.example.org/v1" << 2 << "no path";
        QTest::newRow("window refuses a bad base too")
            << QStringList{QStringLiteral("--screenshot"), QStringLiteral("x.png")} << "http://10.0.0.1" << 2
            << "https://";
        // The scheme is the one refused above for a remote host. The loopback address makes the
        // difference.
        QTest::newRow("loopback http accepted")
            << QStringList{QStringLiteral("apps")} << "http://127.0.0.1:9" << 0 << "";
    }

    void statuses() {
        QFETCH(QStringList, arguments);
        QFETCH(QString, baseURL);
        QFETCH(int, status);
        QFETCH(QString, stderrHas);
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        if (!baseURL.isEmpty())
            environment.insert(QStringLiteral("QUORVANE_API_BASE_URL"), baseURL);
        const Run run = ClientProcess::run(arguments, environment);
        QCOMPARE(run.status, status);
        QVERIFY2(run.err.contains(stderrHas), qPrintable(run.err));
        // Failing rows say nothing about stdout. Successful ones have to print something, which
        // catches a command that exits with 0 in silence.
        if (status == 0)
            QVERIFY(!run.out.isEmpty());
    }

    // Every command's line keeps its synopsis and its summary apart: a long synopsis stands on its
    // own line with the summary below, in the summaries' column.
    void helpColumns() {
        const Run run = ClientProcess::run({QStringLiteral("--help")});
        QCOMPARE(run.status, 0);
        const QStringList lines = run.out.split(u'\n');
        // This matches a whole line, not a part of one, and gives -1 if the heading is missing or
        // worded differently.
        const qsizetype start = lines.indexOf(QStringLiteral("Commands:"));
        QVERIFY(start >= 0);
        int commands = 0;
        bool sawOwnLine = false;
        // The list of commands ends at the first empty line, so an empty line between two commands
        // would hide the rest from these checks.
        for (qsizetype i = start + 1; i < lines.size() && !lines.at(i).isEmpty(); ++i) {
            const QString& line = lines.at(i);
            QVERIFY2(line.startsWith(u"  "), qPrintable(line));
            // 36 leading spaces mark a summary that stands below its synopsis. The line before it
            // must not be another one, so a summary set apart takes a single line.
            if (line.startsWith(QString(36, u' '))) {
                QVERIFY2(!lines.at(i - 1).startsWith(QString(36, u' ')), qPrintable(line));
                continue;
            }
            ++commands;
            // Looking one line ahead tells the two layouts apart. A synopsis of 33 characters
            // makes a line of 2 + 33 = 35, more than 34, and may stand alone; one of 32 has to
            // share its line with the summary.
            if (i + 1 < lines.size() && lines.at(i + 1).startsWith(QString(36, u' '))) {
                // The synopsis alone, too long for its column: its summary follows on the next line.
                QVERIFY2(line.size() > 34, qPrintable(line));
                sawOwnLine = true;
                continue;
            }
            // Columns 0 and 1 are the indent, 2 to 35 hold the synopsis and 36 starts the summary.
            // The last two synopsis columns must be blank, so a synopsis of up to 32 characters
            // still keeps its distance.
            QVERIFY2(line.size() > 36 && line.mid(2, 34).endsWith(u"  ") && line.at(36) != u' ', qPrintable(line));
        }
        // Without this minimum the loop could stop early, or find nothing, and the test would
        // still pass.
        QVERIFY(commands > 10);
        QVERIFY2(sawOwnLine, "no synopsis is longer than its column");
        // The synopsis has 40 characters, so the line break must follow it directly, with the
        // summary on the next line.
        QVERIFY(run.out.contains(QStringLiteral("  notifications [--json] [--mark-all-read]\n")));
    }

    // The desktop's language decides the words, its locale the forms; --json output stays the same.
    void languages_data() {
        QTest::addColumn<QString>("language"); // LANGUAGE
        QTest::addColumn<QString>("locale");   // LANG, with LC_ALL empty
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("outputHas"); // stdout, then stderr
        QTest::addColumn<QString>("outputLacks");
        const QStringList help{QStringLiteral("--help")};
        const QStringList bogus{QStringLiteral("bogus")};
        const QStringList apps{QStringLiteral("apps")};
        QTest::newRow("German help") << "de"
                                     << "C.UTF-8" << help << "Aufruf: quorvane [--screenshot DATEI.png]"
                                     << "Usage";
        // The expected text runs across a line break, so the hint must follow the error directly.
        QTest::newRow("German usage error") << "de"
                                            << "C.UTF-8" << bogus
                                            << "quorvane: unbekannter Befehl \u201ebogus\u201c.\n"
                                               "Versuchen Sie \u201equorvane --help\u201c."
                                            << "unknown";
        QTest::newRow("German categories") << "de"
                                           << "de_DE.UTF-8" << apps << " · Datenschutz · "
                                           << " · Privacy · ";
        // With LANGUAGE empty, the language comes from LANG.
        QTest::newRow("German from LANG alone") << ""
                                                << "de_DE.UTF-8" << help << "Aufruf:"
                                                << "Usage";
        // The order within LANGUAGE counts: English comes first and wins, although German is
        // listed too and the locale is German.
        QTest::newRow("English before German")
            << "en:de"
            << "de_DE.UTF-8" << bogus << "quorvane: unknown command \u201cbogus\u201d."
            << "unbekannt";
        QTest::newRow("German after a language without a catalogue") << "fr:de"
                                                                     << "C.UTF-8" << bogus << "unbekannter Befehl"
                                                                     << "unknown";
        QTest::newRow("German refusal before the window starts")
            << "de"
            << "C.UTF-8" << QStringList{QStringLiteral("--bogus")} << "quorvane: unbekannte Option \u201e--bogus\u201c."
            << "unknown";
        QTest::newRow("no catalogue: English") << "pt_BR"
                                               << "pt_BR.UTF-8" << bogus << "unknown command"
                                               << "";
        QTest::newRow("JSON stays English")
            << "de"
            << "de_DE.UTF-8" << QStringList{QStringLiteral("apps"), QStringLiteral("--json")}
            << "\"category\": \"Privacy\""
            << "Datenschutz";
    }
    void languages() {
        QFETCH(QString, language);
        QFETCH(QString, locale);
        QFETCH(QStringList, arguments);
        QFETCH(QString, outputHas);
        QFETCH(QString, outputLacks);
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("LANGUAGE"), language);
        environment.insert(QStringLiteral("LANG"), locale);
        // A filled LC_ALL or LC_MESSAGES takes precedence over LANG for messages. Emptying both
        // keeps the settings of the machine that runs the test from deciding the language.
        environment.insert(QStringLiteral("LC_ALL"), QString());
        environment.insert(QStringLiteral("LC_MESSAGES"), QString());
        const Run run = ClientProcess::run(arguments, environment);
        // Both streams are joined because help goes to stdout and usage errors to stderr, and the
        // rows don't say which one they mean.
        const QString output = run.out + run.err;
        QVERIFY2(output.contains(outputHas), qPrintable(output));
        // An empty string is contained in any output, so without this condition a row that
        // excludes nothing would fail.
        if (!outputLacks.isEmpty())
            QVERIFY2(!output.contains(outputLacks), qPrintable(output));
    }

private:
    std::unique_ptr<TestEnvironment> m_environment;
};

// The test process gets a QCoreApplication and needs no display of its own.
QTEST_GUILESS_MAIN(TestCommandLine)
#include "tst_commandline.moc"
