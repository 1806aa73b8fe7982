// "quorvane auto-update" end to end: a real sign-in, quorvane-service, the Secret Service, an install
// folder in a temporary directory and a notification server standing in for the desktop's on the
// private session bus.
#include "ClientProcess.h"
#include "FakeNotificationServer.h"
#include "ServiceProcess.h"
#include "TestEnvironment.h"

#include <QDBusConnection>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocalServer>
#include <QLocalSocket>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <unistd.h>

using ClientProcess::Run;

// The tests build on each other in the order they are declared. The second one signs in and
// installs the two apps, and the later ones use that sign-in and those installs without making
// them again. The count of notifications runs on through all of them: 0 while signed out, 1 after
// the update, still 1 after the waiting run and the run that leaves an app, and 2 after the
// refused download. A test moved or run alone would find other numbers.
class TestAutoUpdateCommand : public QObject {
    Q_OBJECT

    std::unique_ptr<TestEnvironment> m_environment;
    ServiceProcess m_service;
    QTemporaryDir m_root;
    QString m_runtime; // the client's private runtime folder: its lock and the window's socket
    // QDBusConnection has no default constructor, so the member needs an argument here.
    // initTestCase() assigns the connection that the tests use.
    QDBusConnection m_bus{QString()};
    FakeNotificationServer m_notifications;

    // Built anew for each run on top of the service's client environment, adding this test's own
    // install folder and runtime folder. It reads m_runtime, so no client may be started before
    // initTestCase() has set that.
    QProcessEnvironment clientEnvironment() const {
        QProcessEnvironment environment = m_service.clientEnvironment();
        environment.insert(QStringLiteral("QUORVANE_INSTALL_ROOT"), installRoot());
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_runtime);
        return environment;
    }
    QString installRoot() const { return m_root.filePath(QStringLiteral("Quorvane")); }
    QString bundle(const QString& name) const { return installRoot() + u'/' + name + QStringLiteral(".app"); }
    Run quorvane(const QStringList& arguments) const { return ClientProcess::run(arguments, clientEnvironment()); }

    // A run that posts a notification stays for the member's answer: started, awaited while the
    // test answers.
    void startRun(QProcess& client,
                  const QStringList& arguments = {QStringLiteral("auto-update"), QStringLiteral("--now")}) {
        // The environment must be the one quorvane() uses: with another runtime folder the client
        // would not find the window's socket, and with another install folder it would find no
        // apps to update.
        ClientProcess::start(client, arguments, clientEnvironment());
    }

    // Trimming first matters: with the final newline left on, the last piece of the split would be
    // empty. Empty stderr gives one empty string, so last() is still allowed.
    QString lastErrorLine(const Run& run) const { return run.err.trimmed().split(u'\n').last(); }

private Q_SLOTS:
    void initTestCase() {
        m_environment = std::make_unique<TestEnvironment>();
        m_runtime = m_root.filePath(QStringLiteral("runtime"));
        QVERIFY(QDir().mkpath(m_runtime));
        // Owner-only access, as the XDG base directory specification demands of a runtime folder.
        QVERIFY(QFile::setPermissions(m_runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        // A connection of its own, apart from the shared QDBusConnection::sessionBus(), so the
        // fake server sits on the bus under a separate unique name.
        m_bus = QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("notification-server"));
        QVERIFY2(m_bus.isConnected(), "run under scripts/with-test-session");
        // The object is registered before the service name is claimed, so a client that sees the
        // name finds the object behind it. Signals are exported as well as slots, because a
        // notification's answer travels back to the client as a signal.
        QVERIFY(m_bus.registerObject(QStringLiteral("/org/freedesktop/Notifications"), &m_notifications,
                                     QDBusConnection::ExportAllSlots | QDBusConnection::ExportAllSignals));
        // Fails when another process already owns the name, so the tests cannot run with their
        // notifications going to a real desktop.
        QVERIFY(m_bus.registerService(QStringLiteral("org.freedesktop.Notifications")));
        QVERIFY2(m_service.start({QStringLiteral("--auto-approve"), QStringLiteral("member")}),
                 qPrintable(m_service.errorString()));
        QCOMPARE(quorvane({QStringLiteral("sign-out")}).status, 0);
    }

    // A connection made by connectToBus() stays in Qt's table under its name until it is
    // disconnected there; letting go of the member is not enough.
    void cleanupTestCase() { QDBusConnection::disconnectFromBus(m_bus.name()); }

    // Even with --now nothing is tried without a sign-in: status 1, the reason as the last line of
    // stderr, and no notification.
    void signedOutPostsNothing() {
        const Run run = quorvane({QStringLiteral("auto-update"), QStringLiteral("--now")});
        QCOMPARE(run.status, 1);
        QCOMPARE(lastErrorLine(run), QStringLiteral("Sign in to update apps automatically."));
        QCOMPARE(m_notifications.notifyCalls, 0);
    }

    // Two installed apps, one outdated: the run updates it, leaves the other, and posts one
    // notification whose "Show" opens the window on Updates (handed to the open one).
    void updatesTheOutdatedApp() {
        QVERIFY(ClientProcess::signIn(clientEnvironment()));
        for (const QString& slug : {QStringLiteral("focus-flow"), QStringLiteral("timebox")})
            QCOMPARE(quorvane({QStringLiteral("install"), slug}).status, 0);
        // Bumped only after both installs, so the copy of Focus Flow on disk is now one version
        // behind and Timebox is still current. An empty string means that the bump failed.
        const QString version = m_service.bumpVersion(QStringLiteral("focus-flow"));
        QVERIFY(!version.isEmpty());

        // The open window, as far as the hand-over goes.
        QLocalServer window;
        // The client looks for an open window at this path, which carries the effective user id:
        // for user 1000 it is quorvane-1000.socket.
        QVERIFY(window.listen(m_runtime + QStringLiteral("/quorvane-%1.socket").arg(::geteuid())));
        QByteArray handedOver;
        // Plays the window's side of the hand-over: collects what the client sends and answers
        // "ok". The bytes are appended, since a message may arrive in more than one piece.
        connect(&window, &QLocalServer::newConnection, this, [&] {
            QLocalSocket* socket = window.nextPendingConnection();
            connect(socket, &QLocalSocket::readyRead, socket, [&handedOver, socket] {
                handedOver += socket->readAll();
                socket->write("ok\n");
            });
        });

        QProcess client;
        startRun(client);
        // The wait spins the event loop, and that is what lets the fake notification server in
        // this process take the client's call. A blocking wait for the client here would leave the
        // call unanswered.
        QTRY_COMPARE_WITH_TIMEOUT(m_notifications.shown.size(), 1, 60000);
        const FakeNotificationServer::Shown shown = m_notifications.shown.first();
        QCOMPARE(m_notifications.notifyCalls, 1);
        QCOMPARE(shown.summary, QStringLiteral("Quorvane updated 1 app"));
        QCOMPARE(shown.body, QStringLiteral("Focus Flow"));
        QVERIFY2(shown.actions.contains(QStringLiteral("Show")), qPrintable(shown.actions.join(u',')));
        // An action has a key and a label: the label "Show" was checked above, and the key "show"
        // is what the server sends back when the member chooses it. The client is waiting for this
        // and finishes afterwards.
        m_notifications.invoke(shown.id, QStringLiteral("show"));
        const Run run = ClientProcess::finish(client);
        QVERIFY2(run.status == 0, qPrintable(run.err));
        const QStringList lines = run.out.split(u'\n', Qt::SkipEmptyParts);
        // One line for the updated app and one for the total, so Timebox, which is current, is not
        // mentioned.
        QCOMPARE(lines.size(), 2);
        QVERIFY2(lines.first().startsWith(QStringLiteral("Focus Flow ")) &&
                     lines.first().endsWith(QStringLiteral(" → ") + version + QStringLiteral(": updated")),
                 qPrintable(run.out));
        QCOMPARE(lines.last(), QStringLiteral("Updated 1 app."));
        // The hand-over arrives through this process's event loop and may still be under way when
        // the client has ended. The newline marks the end of the message; only then is the JSON
        // parsed.
        QTRY_VERIFY_WITH_TIMEOUT(handedOver.contains('\n'), 20000);
        QCOMPARE(QJsonDocument::fromJson(handedOver).object().value(u"urls").toArray(),
                 QJsonArray{QStringLiteral("quorvane://updates")});
        // The installed copy is now the current one, so a separate command finds nothing left to
        // update.
        QVERIFY(quorvane({QStringLiteral("updates")}).out.contains(QStringLiteral("up to date")));
        QCOMPARE(m_notifications.notifyCalls, 1);
    }

    // Right after a complete run, a run that is not told --now does nothing and says why.
    void secondRunAtOnceWaits() {
        const Run run = quorvane({QStringLiteral("auto-update")});
        QCOMPARE(run.status, 0);
        QVERIFY2(run.out.trimmed().startsWith(QStringLiteral("Not updating now: the last run was ")) &&
                     run.out.trimmed().endsWith(QStringLiteral(" ago.")),
                 qPrintable(run.out));
        // Asked again as JSON: being too early is a status of its own, "not-now", and still exit
        // status 0.
        const Run json = quorvane({QStringLiteral("auto-update"), QStringLiteral("--json")});
        QCOMPARE(json.status, 0);
        QCOMPARE(QJsonDocument::fromJson(json.out.toUtf8()).object().value(u"status").toString(),
                 QStringLiteral("not-now"));
        QCOMPARE(m_notifications.notifyCalls, 1);
    }

    // An app whose program runs is left for the next run, and said so; nothing is posted.
    void runningAppIsLeft() {
        // A new version, since the earlier test brought Focus Flow up to date and there would
        // otherwise be nothing to leave.
        QVERIFY(!m_service.bumpVersion(QStringLiteral("focus-flow")).isEmpty());
        // A real program copied into the bundle and started from there, so that a running process
        // has its executable inside the app's folder. It sleeps for 60 seconds, long enough to
        // cover both runs below.
        const QString program = bundle(QStringLiteral("Focus Flow")) + QStringLiteral("/Contents/MacOS/helper");
        QVERIFY(QFile::copy(QStringLiteral("/bin/sleep"), program));
        QProcess running;
        running.start(program, {QStringLiteral("60")});
        QVERIFY(running.waitForStarted());
        // The dry run has to report the same obstacle as the real run that follows it.
        const Run dryRun =
            quorvane({QStringLiteral("auto-update"), QStringLiteral("--now"), QStringLiteral("--dry-run")});
        QCOMPARE(dryRun.status, 0);
        QVERIFY2(dryRun.out.contains(QStringLiteral(": left for the next run, it is running")), qPrintable(dryRun.out));
        const Run run = quorvane({QStringLiteral("auto-update"), QStringLiteral("--now")});
        // The helper is stopped and removed before the results are compared, so a failed
        // comparison does not leave the app running for the next test, which needs the update to
        // be tried.
        running.kill();
        running.waitForFinished();
        QFile::remove(program);
        // Leaving an app is not a failure: the status is 0, the app has its line and the total
        // counts it as left.
        QCOMPARE(run.status, 0);
        const QStringList lines = run.out.split(u'\n', Qt::SkipEmptyParts);
        QCOMPARE(lines.size(), 2);
        QVERIFY2(lines.first().startsWith(QStringLiteral("Focus Flow ")) &&
                     lines.first().endsWith(QStringLiteral(": left for the next run, it is running")),
                 qPrintable(run.out));
        QCOMPARE(lines.last(), QStringLiteral("1 app left for the next run."));
        QCOMPARE(m_notifications.notifyCalls, 1);
    }

    // A refused download: the failure in the notification, in place of the last one, and status 1.
    void refusedDownloadIsTold() {
        // Only the download endpoint answers 403, so the sign-in and the check for updates still
        // work. Focus Flow is outdated from the test before, and that makes it the one app this
        // run tries.
        QVERIFY(m_service.setFault(
            QStringLiteral("api-status"),
            {{QStringLiteral("status"), 403}, {QStringLiteral("endpoint"), QStringLiteral("download")}}));
        QProcess client;
        startRun(client);
        // Counts calls, not notifications on show: the first call came from the successful update,
        // the second from this run.
        QTRY_COMPARE_WITH_TIMEOUT(m_notifications.notifyCalls, 2, 60000);
        // Cleared once the notification is there, as the download has been refused by then.
        QVERIFY(m_service.clearFaults());
        // Replaced, not added.
        QCOMPARE(m_notifications.shown.size(), 1);
        const FakeNotificationServer::Shown shown = m_notifications.shown.first();
        QCOMPARE(shown.summary, QStringLiteral("Quorvane couldn’t update 1 app"));
        QVERIFY2(shown.body.startsWith(QStringLiteral("Couldn’t update Focus Flow: ")), qPrintable(shown.body));
        QVERIFY(shown.actions.contains(QStringLiteral("Show")));
        // Dismissed where the earlier test chose "Show": either answer ends the client's wait. The
        // failed update still decides the status, which is 1.
        m_notifications.dismiss(shown.id);
        const Run run = ClientProcess::finish(client);
        QCOMPARE(run.status, 1);
        QVERIFY2(run.out.contains(QStringLiteral("Focus Flow ")), qPrintable(run.out));
        QVERIFY2(lastErrorLine(run).startsWith(QStringLiteral("Updated 0 of 1 app. Not updated: Focus Flow.")),
                 qPrintable(run.err));
    }
};

// Creates a QCoreApplication, whose event loop serves the D-Bus calls, the local socket and the
// timed waits above.
QTEST_GUILESS_MAIN(TestAutoUpdateCommand)
#include "tst_autoupdatecommand.moc"
