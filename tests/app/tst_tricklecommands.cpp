#include "ClientProcess.h"
#include "ServiceProcess.h"
#include "TestEnvironment.h"
#include "TrickleHttpServer.h"

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace std::chrono_literals;

// A service whose heads come at once and whose bodies then arrive at 1 byte/s, for ever: every
// command that asks it ends at its limit with a clear message and without a word from Qt, all of
// them started together (the shelf's and an API request's limit are 30 s, the feed's 60 s).
class TestTrickleCommands : public QObject {
    Q_OBJECT

    std::unique_ptr<TestEnvironment> m_environment;
    ServiceProcess m_service;
    TrickleHttpServer m_trickle;
    QTemporaryDir m_installRoot;

private Q_SLOTS:
    void initTestCase() {
        m_environment = std::make_unique<TestEnvironment>();
        QVERIFY2(m_service.start({QStringLiteral("--auto-approve"), QStringLiteral("member")}),
                 qPrintable(m_service.errorString()));
        m_trickle.respond = [](const ScriptedHttpServer::Request&) {
            return TrickleHttpServer::Answer{TrickleHttpServer::head("application/json"), "{\"apps\": [", true};
        };
        QVERIFY(m_trickle.listen());
    }

    void everyCommandEndsAtItsLimit() {
        QProcessEnvironment signedIn = m_service.clientEnvironment();
        signedIn.insert(QStringLiteral("QUORVANE_INSTALL_ROOT"), m_installRoot.path());
        QVERIFY(ClientProcess::signIn(signedIn));
        QProcessEnvironment trickled = signedIn;
        trickled.insert(QStringLiteral("QUORVANE_API_BASE_URL"), m_trickle.url(QString()).toString());
        trickled.insert(QStringLiteral("QUORVANE_UPDATE_FEED_URL"),
                        m_trickle.url(QStringLiteral("/appcast.xml")).toString());

        const QList<QStringList> commands{
            {QStringLiteral("shelf")},
            {QStringLiteral("search"), QStringLiteral("focus")},
            {QStringLiteral("show"), QStringLiteral("focus-flow")},
            {QStringLiteral("updates")},
            {QStringLiteral("account")},
            {QStringLiteral("install"), QStringLiteral("focus-flow")},
            {QStringLiteral("notifications")},
            {QStringLiteral("check-update")},
        };
        std::vector<std::unique_ptr<QProcess>> processes;
        for (const QStringList& command : commands) {
            processes.push_back(std::make_unique<QProcess>());
            ClientProcess::start(*processes.back(), command, trickled);
        }
        QElapsedTimer elapsed;
        elapsed.start();
        for (qsizetype i = 0; i < commands.size(); ++i) {
            const ClientProcess::Run run = ClientProcess::finish(*processes.at(i), 150s);
            const QString what = commands.at(i).join(u' ') + QStringLiteral(": ") + run.out + run.err;
            // The shelf's commands fall back to the apps they have and say why; the others fail.
            QVERIFY2(run.status == 0 || run.status == 1, qPrintable(what));
            QVERIFY2(what.contains(QStringLiteral("timed out")) || what.contains(QStringLiteral("can’t be reached")),
                     qPrintable(what));
            QVERIFY2(!run.err.contains(QStringLiteral("QIODevice")) && !run.err.contains(QStringLiteral("QNetwork")),
                     qPrintable(what));
        }
        // The longest limit and the start of seven clients, far below what a trickle would take.
        QVERIFY2(elapsed.elapsed() < 120'000, qPrintable(QString::number(elapsed.elapsed())));
        ClientProcess::run({QStringLiteral("sign-out")}, signedIn);
    }
};

QTEST_GUILESS_MAIN(TestTrickleCommands)
#include "tst_tricklecommands.moc"
