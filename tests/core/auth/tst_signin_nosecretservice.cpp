#include "RecordingUrlOpener.h"
#include "ServiceProcess.h"
#include "SignInHarness.h"
#include "TaskRunner.h"
#include "TestEnvironment.h"
#include "TestNetwork.h"
#include "auth/AuthSession.h"
#include "auth/OAuthLoopbackServer.h"
#include "platform/LibsecretStore.h"

#include <QDirIterator>
#include <QFile>
#include <QTest>

#include <memory>

using Kind = AuthSession::PhaseKind;

// A desktop without any Secret Service (the test runs with a session bus address that leads
// nowhere): the sign-in holds for the run, and no token is ever written anywhere else.
class TestSignInNoSecretService : public QObject {
    Q_OBJECT

    std::unique_ptr<TestEnvironment> m_environment;
    ServiceProcess m_service;

    // Every file under `root` that contains `secret`.
    static QStringList filesContaining(const QString& root, const QString& secret) {
        QStringList found;
        QDirIterator files(root, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (files.hasNext()) {
            QFile file(files.next());
            if (file.open(QIODevice::ReadOnly) && file.readAll().contains(secret.toUtf8()))
                found.append(file.fileName());
        }
        return found;
    }

private Q_SLOTS:
    void initTestCase() {
        m_environment = std::make_unique<TestEnvironment>();
        // Access tokens that expire at once, so every use refreshes.
        QVERIFY2(m_service.start({QStringLiteral("--auto-approve"), QStringLiteral("member"),
                                  QStringLiteral("--token-lifetime"), QStringLiteral("2")}),
                 qPrintable(m_service.errorString()));
        m_service.applyClientEnvironment();
    }

    void signedInForTheRunOnly() {
        LibsecretStore store;
        RecordingUrlOpener browser;
        AuthSession session(store, browser, testNetwork(), Clock::system());
        QVERIFY(TaskRunner::finish(session.bootstrap()));
        QCOMPARE(session.phaseKind(), Kind::signedOut);
        QCOMPARE(
            session.errorMessage().value_or(QString()),
            QStringLiteral("No keyring (Secret Service) is available, so the sign-in lasts until Quorvane quits."));

        session.signIn();
        QTRY_COMPARE(browser.opened.size(), 1);
        QCOMPARE(playBrowser(m_service, browser.opened.first()), OAuthLoopbackServer::successResponse());
        QTRY_VERIFY_WITH_TIMEOUT(!session.isSigningIn(), 20000);
        QCOMPARE(session.phaseKind(), Kind::signedIn);
        QCOMPARE(session.errorMessage().value_or(QString()),
                 QStringLiteral("You’re signed in for now. If it doesn’t stick after restart, please sign in again."));
        QVERIFY(session.entitlementsSummary().has_value());

        // Refreshes keep working for the run although nothing can be stored: the rotated refresh
        // token is kept in memory.
        QString previous;
        for (int round = 0; round < 3; ++round) {
            const auto token = TaskRunner::run(session.validAccessToken());
            QVERIFY(token && token->ok());
            QVERIFY(token->value() != previous);
            QCOMPARE(m_service.get(QStringLiteral("api/me"), token->value()).status, 200);
            previous = token->value();
        }

        QCOMPARE(filesContaining(m_environment->path(), previous), QStringList());
        QCOMPARE(filesContaining(QDir::homePath(), previous), QStringList());

        // Nothing was stored, so signing out has nothing to complain about.
        QVERIFY(TaskRunner::finish(session.signOut()));
        QCOMPARE(session.phaseKind(), Kind::signedOut);
        QCOMPARE(session.errorMessage(), std::nullopt);
    }
};

QTEST_GUILESS_MAIN(TestSignInNoSecretService)
#include "tst_signin_nosecretservice.moc"
