/*
 * Runs the client as a child process and checks its exit status, its standard output and its
 * standard error; no service is started here. The test environment is created before the first run
 * and kept until the last. One test parses the JSON list of apps. A table-driven one takes
 * arguments, an optional base URL, the expected status and a piece of the expected error text from
 * each row.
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
    void initTestCase() { m_environment = std::make_unique<TestEnvironment>(); }

    void appsAsJson() {
        const Run run = ClientProcess::run({QStringLiteral("apps"), QStringLiteral("--json")});
        QCOMPARE(run.status, 0);
        QJsonParseError error;
        // Malformed JSON gives an empty array, so the parse error is compared before the size. The
        // size check in turn has to come before first() and last(), which need at least one
        // element; a failed check returns from the test at once.
        const QJsonArray apps = QJsonDocument::fromJson(run.out.toUtf8(), &error).array();
        QCOMPARE(error.error, QJsonParseError::NoError);
        QCOMPARE(apps.size(), 13);
        const QJsonObject first = apps.first().toObject();
        for (const char* key : {"id", "name", "tagline", "ratingPercent", "category", "platform", "iconSymbol",
                                "iconColors", "bannerShowsInstall", "comingSoon", "trendingRank"})
            QVERIFY2(first.contains(QLatin1String(key)), key);
        // trendingRank is optional: the first app has it, and the last leaves the key out instead
        // of writing a null.
        QVERIFY(!apps.last().toObject().contains(QStringLiteral("trendingRank")));
        QCOMPARE(first.value(QStringLiteral("iconColors")).toArray().first().toString().size(), 7);
    }

    void statuses_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("baseURL");
        QTest::addColumn<int>("status");
        // An empty text is found in every string, so rows with "" here put no condition on
        // standard error.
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
        QTest::newRow("remote http base refused")
            << QStringList{QStringLiteral("apps")} << "http://api.example.org" << 2 << "http://api.example.org";
        QTest::newRow("base with path refused")
            << QStringList{QStringLiteral("apps")} << "https://api.example.org/v1" << 2 << "no path";
        QTest::newRow("window refuses a bad base too")
            << QStringList{QStringLiteral("--screenshot"), QStringLiteral("x.png")} << "http://10.0.0.1" << 2
            << "https://";
        QTest::newRow("loopback http accepted")
            << QStringList{QStringLiteral("apps")} << "http://127.0.0.1:9" << 0 << "";
    }

    void statuses() {
        QFETCH(QStringList, arguments);
        QFETCH(QString, baseURL);
        QFETCH(int, status);
        QFETCH(QString, stderrHas);
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // With an empty base URL the variable is not touched, so the client sees whatever value
        // the test itself inherited.
        if (!baseURL.isEmpty())
            environment.insert(QStringLiteral("QUORVANE_API_BASE_URL"), baseURL);
        const Run run = ClientProcess::run(arguments, environment);
        QCOMPARE(run.status, status);
        QVERIFY2(run.err.contains(stderrHas), qPrintable(run.err));
        if (status == 0)
            QVERIFY(!run.out.isEmpty());
    }

private:
    std::unique_ptr<TestEnvironment> m_environment;
};

QTEST_GUILESS_MAIN(TestCommandLine)
#include "tst_commandline.moc"
