#include "ClientProcess.h"
#include "ServiceProcess.h"
#include "TaskRunner.h"
#include "TestEnvironment.h"
#include "auth/KeychainTokenStore.h"
#include "platform/LibsecretStore.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

#include <memory>

namespace {
QString phaseOf(const ClientProcess::Run& run) {
    return QJsonDocument::fromJson(run.out.toUtf8()).object().value(QStringLiteral("phase")).toString();
}
} // namespace

// Processes of one user share the stored sign-in: they refresh it one at a time, so that a
// rotated refresh token is never presented twice.
class TestRefreshProcesses : public QObject {
    Q_OBJECT

    std::unique_ptr<TestEnvironment> m_environment;
    ServiceProcess m_service;
    LibsecretStore m_store;

private Q_SLOTS:
    void initTestCase() {
        m_environment = std::make_unique<TestEnvironment>();
        // Every access token it gives is inside the refresh margin: each run refreshes.
        QVERIFY2(m_service.start({QStringLiteral("--token-lifetime"), QStringLiteral("30")}),
                 qPrintable(m_service.errorString()));
        m_service.applyClientEnvironment();
    }

    void twoCommandsTogether() {
        const auto tokens = m_service.obtainTokens(QStringLiteral("member"));
        QVERIFY2(tokens, qPrintable(m_service.errorString()));
        const StoredTokens initial{tokens->accessToken, tokens->refreshToken, tokens->expiresAt, tokens->tokenType};
        QVERIFY(TaskRunner::run(KeychainTokenStore::save(m_store, initial))->ok());

        const QStringList arguments{QStringLiteral("account"), QStringLiteral("--json")};
        QProcess first;
        QProcess second;
        ClientProcess::start(first, arguments, m_service.clientEnvironment());
        ClientProcess::start(second, arguments, m_service.clientEnvironment());
        const ClientProcess::Run one = ClientProcess::finish(first);
        const ClientProcess::Run two = ClientProcess::finish(second);
        // A refresh token presented twice is refused by the service, and the run that presented it
        // would end signed out.
        QVERIFY2(one.status == 0 && phaseOf(one) == u"signedIn", qPrintable(one.out + one.err));
        QVERIFY2(two.status == 0 && phaseOf(two) == u"signedIn", qPrintable(two.out + two.err));

        const auto stored = TaskRunner::run(KeychainTokenStore::load(m_store));
        QVERIFY(stored && stored->ok() && stored->value());
        QVERIFY(stored->value()->refreshToken != initial.refreshToken);

        const ClientProcess::Run third = ClientProcess::run(arguments, m_service.clientEnvironment());
        QVERIFY2(third.status == 0 && phaseOf(third) == u"signedIn", qPrintable(third.out + third.err));
    }

    // A sign-out in another process while a refresh waits for the token endpoint: the refresh's
    // tokens are not stored, and the next run is signed out.
    void signOutDuringARefresh() {
        const auto tokens = m_service.obtainTokens(QStringLiteral("member"));
        QVERIFY2(tokens, qPrintable(m_service.errorString()));
        const StoredTokens initial{tokens->accessToken, tokens->refreshToken, tokens->expiresAt, tokens->tokenType};
        QVERIFY(TaskRunner::run(KeychainTokenStore::save(m_store, initial))->ok());
        QVERIFY(
            m_service.setFault(QStringLiteral("api-hang"),
                               {{QStringLiteral("ms"), 3000}, {QStringLiteral("endpoint"), QStringLiteral("token")}}));

        const QStringList account{QStringLiteral("account"), QStringLiteral("--json")};
        QProcess refreshing;
        ClientProcess::start(refreshing, account, m_service.clientEnvironment());
        QTest::qWait(1000);
        const ClientProcess::Run signOut =
            ClientProcess::run({QStringLiteral("sign-out")}, m_service.clientEnvironment());
        QVERIFY2(signOut.status == 0 && signOut.out.contains(u"Signed out."), qPrintable(signOut.out + signOut.err));
        const ClientProcess::Run refreshed = ClientProcess::finish(refreshing);
        QVERIFY(m_service.clearFaults());
        QVERIFY2(refreshed.status == 0 && phaseOf(refreshed) == u"signedOut",
                 qPrintable(refreshed.out + refreshed.err));

        const auto stored = TaskRunner::run(KeychainTokenStore::load(m_store));
        QVERIFY(stored && stored->ok());
        QVERIFY(!stored->value());
        const ClientProcess::Run next = ClientProcess::run(account, m_service.clientEnvironment());
        QVERIFY2(next.status == 0 && phaseOf(next) == u"signedOut", qPrintable(next.out + next.err));
    }
};

QTEST_GUILESS_MAIN(TestRefreshProcesses)
#include "tst_refreshprocesses.moc"
