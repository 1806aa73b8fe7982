/*
 * Drives the command-line client through signing in, showing the account and signing out, checking
 * each run's exit status and both output streams. Each command is its own process, so a sign-in
 * can reach the next run only through the keyring. The test takes the browser's part itself: it
 * reads the authorisation URL that sign-in prints, asks the service for it, and delivers the
 * redirect to the client's loopback listener. The tests that complete a sign-in sign out again at
 * their end, so each one starts signed out. Qt Test runs the slots in the order they are declared.
 */
#include "ClientProcess.h"
#include "LoopbackBrowser.h"
#include "ServiceProcess.h"
#include "TestEnvironment.h"
#include "TestKeyring.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTcpServer>
#include <QTest>
#include <QUrlQuery>

#include <csignal>
#include <memory>

using ClientProcess::Run;

// sign-in, account and sign-out as a user runs them: separate processes sharing only the Secret
// Service, against quorvane-service.
class TestAuthCommands : public QObject {
    Q_OBJECT

    std::unique_ptr<TestEnvironment> m_environment;
    // Declared after the environment, so it is destroyed first and the service never outlives the
    // environment it was started in.
    ServiceProcess m_service;

    // Starts the client without waiting for it, for the tests that must act while sign-in is still
    // pending. Each such start is paired with finish(), which gives the same Run that quorvane()
    // returns for a command run in one go.
    void start(QProcess& process, const QStringList& arguments) {
        ClientProcess::start(process, arguments, m_service.clientEnvironment());
    }
    static Run finish(QProcess& process) { return ClientProcess::finish(process); }
    Run quorvane(const QStringList& arguments) { return ClientProcess::run(arguments, m_service.clientEnvironment()); }

    // The first line the process prints: with --no-browser, the authorisation URL.
    static QUrl authorizeURL(QProcess& process) {
        // Waiting for a whole line, not just for some bytes, keeps a half-written URL from being
        // parsed. After 20 seconds without one the result is an empty QUrl, which is not valid, so
        // callers check isValid() before going on.
        if (!QTest::qWaitFor([&] { return process.canReadLine(); }, 20000))
            return {};
        // The line still carries its newline, which strict parsing would reject, so it is trimmed
        // first. Strict mode also turns any other text printed in the URL's place into an invalid
        // URL where it breaks URL syntax.
        return QUrl::fromEncoded(process.readLine().trimmed(), QUrl::StrictMode);
    }

private Q_SLOTS:
    void initTestCase() {
        m_environment = std::make_unique<TestEnvironment>();
        // The service signs in the "free" member without asking, which is why the tests below
        // expect the id "usr_free" and an authorisation request that is answered at once with a
        // redirect.
        QVERIFY2(m_service.start({QStringLiteral("--auto-approve"), QStringLiteral("free")}),
                 qPrintable(m_service.errorString()));
        // Clears a sign-in that the keyring may still hold, since the first test expects "Not
        // signed in.". The result is ignored: there may be nothing to sign out of.
        quorvane({QStringLiteral("sign-out")});
    }

    // The whole round trip: signed out, signed in through the loopback redirect, the account in
    // words and as JSON, signed out again. The account runs are new processes, so they prove that
    // the sign-in was stored and not just held in memory.
    void signInAccountSignOut() {
        const Run before = quorvane({QStringLiteral("account")});
        QVERIFY2(before.out == u"Not signed in.\n"_qs, qPrintable(before.out + before.err));

        QProcess signIn;
        start(signIn, {QStringLiteral("sign-in"), QStringLiteral("--no-browser")});
        const QUrl url = authorizeURL(signIn);
        QVERIFY2(url.isValid(), qPrintable(QString::fromUtf8(signIn.readAllStandardError())));
        QCOMPARE(url.path(), QStringLiteral("/api/auth/oauth2/authorize"));
        // Stands in for the browser opening the page. The redirect is checked as a 302 and not
        // followed, because its Location is needed below, both to reach the listener and to know
        // the code that must not be printed.
        const auto reply = m_service.get(url.toString(QUrl::FullyEncoded));
        QCOMPARE(reply.status, 302);
        const QUrl redirect = QUrl::fromEncoded(reply.header("Location"));
        // With scheme and authority removed, what is left is the path and query, the form
        // LoopbackBrowser::get() is given in the other tests too. A non-empty answer shows that
        // the client was listening and replied.
        QVERIFY(!LoopbackBrowser::get(redirect.toEncoded(QUrl::RemoveScheme | QUrl::RemoveAuthority)).isEmpty());
        const Run signedIn = finish(signIn);
        QCOMPARE(signedIn.status, 0);
        QVERIFY2(signedIn.out.contains(QStringLiteral("Signed in as Noor Haddad")), qPrintable(signedIn.out));
        QVERIFY2(signedIn.out.contains(QStringLiteral("Unlocked: ")), qPrintable(signedIn.out));
        // Nothing but the URL's own challenge and state: no code, no token.
        QVERIFY(!signedIn.out.contains(QUrlQuery(redirect).queryItemValue(QStringLiteral("code"))));

        const Run account = quorvane({QStringLiteral("account")});
        QCOMPARE(account.status, 0);
        QVERIFY2(account.out.startsWith(QStringLiteral("Signed in as Noor Haddad (")), qPrintable(account.out));
        QVERIFY(account.out.contains(QStringLiteral("Membership: inactive · inactive")));
        const Run json = quorvane({QStringLiteral("account"), QStringLiteral("--json")});
        const QJsonObject object = QJsonDocument::fromJson(json.out.toUtf8()).object();
        QCOMPARE(object.value(QStringLiteral("phase")).toString(), QStringLiteral("signedIn"));
        QCOMPARE(object.value(QStringLiteral("profile")).toObject().value(QStringLiteral("id")).toString(),
                 QStringLiteral("usr_free"));
        QVERIFY(object.value(QStringLiteral("entitlementsSummary")).toString().startsWith(u"Unlocked: "));

        QCOMPARE(quorvane({QStringLiteral("sign-out")}).out, QStringLiteral("Signed out.\n"));
        QCOMPARE(quorvane({QStringLiteral("account")}).out, QStringLiteral("Not signed in.\n"));
    }

    // The service out of reach for a run: the command says so and the next run is still signed in.
    void unreachableServiceKeepsTheSignIn() {
        QVERIFY(ClientProcess::signIn(m_service.clientEnvironment()));
        // Listening on a port the system picks and closing it again gives a port number where
        // nothing listens, so the client's connection is refused at once and does not run into a
        // timeout. The expected message depends on that, as it quotes "Connection refused".
        QTcpServer closed;
        QVERIFY(closed.listen(QHostAddress::LocalHost));
        const quint16 port = closed.serverPort();
        closed.close();
        QProcessEnvironment away = m_service.clientEnvironment();
        away.insert(QStringLiteral("QUORVANE_API_BASE_URL"), QStringLiteral("http://127.0.0.1:%1").arg(port));
        const QString message =
            QStringLiteral("Couldn’t reach Quorvane (Connection refused). You’re still signed in.\n");
        // One command that only reads the account and one that needs it for an install: both must
        // fail with status 1 and the same sentence on stderr.
        for (const QStringList& command : {QStringList{QStringLiteral("account")},
                                           QStringList{QStringLiteral("install"), QStringLiteral("focus-flow")}}) {
            const Run run = ClientProcess::run(command, away);
            QCOMPARE(run.status, 1);
            QCOMPARE(run.err, message);
            // After the sentence, the account as it was last read.
            if (command.first() == u"account")
                QVERIFY2(run.out.startsWith(QStringLiteral("Signed in as Noor Haddad (")) &&
                             run.out.contains(QStringLiteral("Unlocked: ")),
                         qPrintable(run.out));
        }
        // The JSON form has no sentence to carry the news, so it sets "offline" and still holds
        // the profile last read.
        const Run json = ClientProcess::run({QStringLiteral("account"), QStringLiteral("--json")}, away);
        const QJsonObject object = QJsonDocument::fromJson(json.out.toUtf8()).object();
        QCOMPARE(object.value(QStringLiteral("offline")).toBool(), true);
        QCOMPARE(object.value(QStringLiteral("profile")).toObject().value(QStringLiteral("id")).toString(),
                 QStringLiteral("usr_free"));

        // Back on the normal environment, the account is there without a new sign-in: the failed
        // runs did not discard what the keyring holds.
        const Run back = quorvane({QStringLiteral("account")});
        QCOMPARE(back.status, 0);
        QVERIFY2(back.out.startsWith(QStringLiteral("Signed in as Noor Haddad (")), qPrintable(back.out + back.err));
        QCOMPARE(quorvane({QStringLiteral("sign-out")}).out, QStringLiteral("Signed out.\n"));
    }

    // The two states of the keyring that the store's own codes do not name, in the commands' words.
    void keyringStatesAreNamed() {
        const QString none =
            QStringLiteral("No keyring (Secret Service) is available, so the sign-in lasts until Quorvane quits.");
        const QString locked = QStringLiteral("Your keyring is locked. Unlock it to use your saved sign-in.");
        const QString signInFirst = QStringLiteral("Sign in to install apps.");
        // A bus address with no socket behind it leaves the client without a Secret Service, while
        // the test's own session bus stays as it was. Only runs given this environment are
        // affected.
        QProcessEnvironment noKeyring = m_service.clientEnvironment();
        noKeyring.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"),
                         QStringLiteral("unix:path=/nonexistent/quorvane-no-bus"));
        Run account = ClientProcess::run({QStringLiteral("account")}, noKeyring);
        QCOMPARE(account.out, QStringLiteral("Not signed in.\n"));
        // Only the end of stderr is compared here and below, so other lines may come before the
        // message.
        QVERIFY2(account.err.endsWith(none + u'\n'), qPrintable(account.err));
        // Nothing can have been stored: signing out has nothing to complain about.
        const Run signOut = ClientProcess::run({QStringLiteral("sign-out")}, noKeyring);
        QCOMPARE(signOut.status, 0);
        QVERIFY2(!signOut.err.contains(QStringLiteral("couldn’t")), qPrintable(signOut.err));
        Run install = ClientProcess::run({QStringLiteral("install"), QStringLiteral("focus-flow")}, noKeyring);
        QCOMPARE(install.status, 1);
        QVERIFY2(install.err.endsWith(none + u'\n' + signInFirst + u'\n'), qPrintable(install.err));

        // The sign-in is made while the keyring is still open, so that there is a stored secret
        // for the lock to hide.
        QVERIFY(ClientProcess::signIn(m_service.clientEnvironment()));
        const QString collection = TestKeyring::defaultCollection();
        QVERIFY(TestKeyring::lock(collection));
        account = quorvane({QStringLiteral("account")});
        install = quorvane({QStringLiteral("install"), QStringLiteral("focus-flow")});
        // Unlocked before the results are compared: a failing QCOMPARE returns from the test at
        // once, and the keyring would stay locked for the tests after it.
        QVERIFY(TestKeyring::unlock(collection));
        QCOMPARE(account.status, 1);
        QVERIFY2(account.err.endsWith(locked + u'\n'), qPrintable(account.err));
        QCOMPARE(install.status, 1);
        QVERIFY2(install.err.endsWith(locked + u'\n' + signInFirst + u'\n'), qPrintable(install.err));
        // Unlocked, the stored sign-in is there again.
        QVERIFY(quorvane({QStringLiteral("account")}).out.startsWith(QStringLiteral("Signed in as ")));
        QCOMPARE(quorvane({QStringLiteral("sign-out")}).status, 0);
    }

    // Ctrl+C while sign-in waits for the browser. The signal is sent only after the URL has been
    // read, when the attempt is known to be under way. The client must end by itself with status 1
    // and its own message, not just die of the signal.
    void interruptCancels() {
        QProcess signIn;
        start(signIn, {QStringLiteral("sign-in"), QStringLiteral("--no-browser")});
        QVERIFY2(authorizeURL(signIn).isValid(), qPrintable(QString::fromUtf8(signIn.readAllStandardError())));
        ::kill(pid_t(signIn.processId()), SIGINT);
        const Run run = finish(signIn);
        QCOMPARE(run.status, 1);
        QCOMPARE(run.err, QStringLiteral("Sign-in cancelled.\n"));
        // The listener is gone with the attempt.
        QVERIFY(LoopbackBrowser::get("/oauth/macos/callback?code=x").isEmpty());
    }

    // The browser comes back with an error in place of a code. The listener still answers the
    // browser with a page, while the command fails with status 1.
    void deniedFails() {
        QProcess signIn;
        start(signIn, {QStringLiteral("sign-in"), QStringLiteral("--no-browser")});
        QVERIFY(authorizeURL(signIn).isValid());
        QVERIFY(!LoopbackBrowser::get("/oauth/macos/callback?error=access_denied").isEmpty());
        const Run run = finish(signIn);
        QCOMPARE(run.status, 1);
        QCOMPARE(run.err, QStringLiteral("Sign-in was cancelled or denied. Please try again.\n"));
    }
};

// No window is needed, but an event loop is: qWaitFor() depends on the QCoreApplication that this
// main creates.
QTEST_GUILESS_MAIN(TestAuthCommands)
#include "tst_authcommands.moc"
