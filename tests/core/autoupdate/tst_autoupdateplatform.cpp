// What an update run reads from the desktop, against stand-ins on the private session bus: the
// power services, the user's service manager, the notification server; and the running programs.
#include "FakeNotificationServer.h"
#include "TaskRunner.h"
#include "TestEnvironment.h"

#include "ClientSettings.h"
#include "autoupdate/AutoUpdateTimer.h"
#include "platform/ActionNotification.h"
#include "platform/PowerConditions.h"
#include "platform/RunningPrograms.h"
#include "platform/SleepInhibitor.h"
#include "platform/UserUnitManager.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMetaType>
#include <QDBusUnixFileDescriptor>
#include <QFile>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <fcntl.h>
#include <unistd.h>

namespace {
class FakeUPower : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.UPower")
    Q_PROPERTY(bool OnBattery MEMBER onBattery)
public:
    // Read over the bus through the exported property, so power() can set it as a plain field
    // before registering the object.
    bool onBattery = false;
};

// The charge is a property of a separate object with its own interface, so a reader has to ask
// twice: first whether the machine is on battery, then how full it is.
class FakeDisplayDevice : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.UPower.Device")
    Q_PROPERTY(double Percentage MEMBER percentage)
public:
    double percentage = 100;
};

class FakePowerProfiles : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "net.hadess.PowerProfiles")
    Q_PROPERTY(QString ActiveProfile MEMBER profile)
public:
    QString profile = QStringLiteral("balanced");
};

// systemd's user manager as far as the switch uses it: the calls, recorded.
class FakeUserManager : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.systemd1.Manager")
public:
    // One line per call in order of arrival, flags written only when set, so a test can compare
    // both the arguments and the sequence.
    QStringList calls;
    // Makes EnableUnitFiles answer with an error after recording the call. The other slots ignore
    // it and go on succeeding.
    bool refuse = false;

public Q_SLOTS:
    // QtDBus fills the trailing message parameter with the incoming call. It isn't part of the
    // D-Bus signature, so callers pass just the list and the two flags.
    void EnableUnitFiles(const QStringList& files, bool runtime, bool force, const QDBusMessage& message) {
        // With runtime false and force true, one timer file gives "enable
        // quorvane-auto-update.timer force".
        calls.append(QStringLiteral("enable ") + files.join(u',') + QString::fromUtf16(runtime ? u" runtime" : u"") +
                     QString::fromUtf16(force ? u" force" : u""));
        if (refuse) {
            // Without this QtDBus would send its own empty success reply when the slot returns,
            // and the caller would not see the refusal.
            message.setDelayedReply(true);
            QDBusConnection::sessionBus().send(message.createErrorReply(
                QStringLiteral("org.freedesktop.systemd1.NoSuchUnit"), QStringLiteral("Unit file does not exist.")));
        }
    }
    void DisableUnitFiles(const QStringList& files, bool runtime) {
        calls.append(QStringLiteral("disable ") + files.join(u',') + QString::fromUtf16(runtime ? u" runtime" : u""));
    }
    void Reload() { calls.append(QStringLiteral("reload")); }
    // The reply is a fixed job path with no object behind it. It gives the caller a well-formed
    // answer and no job to follow.
    QDBusObjectPath StartUnit(const QString& unit, const QString& mode) {
        calls.append(QStringLiteral("start ") + unit + u' ' + mode);
        return QDBusObjectPath(QStringLiteral("/org/freedesktop/systemd1/job/1"));
    }
    QDBusObjectPath StopUnit(const QString& unit, const QString& mode) {
        calls.append(QStringLiteral("stop ") + unit + u' ' + mode);
        return QDBusObjectPath(QStringLiteral("/org/freedesktop/systemd1/job/2"));
    }
};

// logind's manager as far as the run uses it: a delay inhibitor is a pipe's end, held while open.
class FakeLogind : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.login1.Manager")
public:
    // One entry per request, the four arguments joined by a bar in the order they arrived.
    QStringList calls;
    // Stays -1 until Inhibit has made a pipe. The fake never closes it, so the test that reads
    // from it must.
    int readEnd = -1; // the other end: it reads end-of-file once every copy of the held end closed

public Q_SLOTS:
    QDBusUnixFileDescriptor Inhibit(const QString& what, const QString& who, const QString& why, const QString& mode) {
        calls.append(QStringList{what, who, why, mode}.join(u'|'));
        int ends[2];
        if (::pipe(ends) != 0)
            return {};
        readEnd = ends[0];
        // The constructor duplicates the descriptor, so the original write end has to be closed
        // here. Left open in this process, it would keep the pipe alive and the reader would never
        // see end-of-file after the client lets go.
        QDBusUnixFileDescriptor held(ends[1]);
        ::close(ends[1]);
        return held;
    }
};

// A connection of its own, as another process on the bus would have.
QDBusConnection standInBus(const QString& name) {
    // Qt hands back the existing connection when a name is already in use, so callers need a
    // distinct name for each connection and must pass that name to disconnectFromBus when done.
    return QDBusConnection::connectToBus(QDBusConnection::SessionBus, name);
}
} // namespace

class TestAutoUpdatePlatform : public QObject {
    Q_OBJECT

    std::unique_ptr<TestEnvironment> m_environment;

private Q_SLOTS:
    void initTestCase() {
        // Kept in a member so that the environment lasts as long as the test object, not just this
        // function.
        m_environment = std::make_unique<TestEnvironment>();
        // A failure in initTestCase stops the remaining tests, so a missing bus is reported once
        // with a hint instead of as a string of timeouts.
        QVERIFY2(QDBusConnection::sessionBus().isConnected(), "run under scripts/with-test-session");
    }

    void power_data() {
        QTest::addColumn<bool>("present");
        QTest::addColumn<bool>("onBattery");
        QTest::addColumn<double>("percent");
        QTest::addColumn<QString>("profile");
        QTest::addColumn<bool>("expectBattery");
        QTest::addColumn<double>("expectPercent"); // -1: not read
        QTest::addColumn<bool>("expectSaver");
        // With nothing to ask, the reader falls back to mains, unknown charge and no power saver.
        QTest::newRow("no services") << false << false << 0.0 << QString() << false << -1.0 << false;
        // The device does offer 15 % here, yet no charge is expected: the percentage counts only
        // while on battery.
        QTest::newRow("mains") << true << false << 15.0 << QStringLiteral("balanced") << false << -1.0 << false;
        QTest::newRow("battery 15 %") << true << true << 15.0 << QStringLiteral("balanced") << true << 15.0 << false;
        QTest::newRow("battery 50 %, power saver")
            << true << true << 50.0 << QStringLiteral("power-saver") << true << 50.0 << true;
    }

    void power() {
        QFETCH(bool, present);
        QFETCH(bool, onBattery);
        QFETCH(double, percent);
        QFETCH(QString, profile);
        QFETCH(bool, expectBattery);
        QFETCH(double, expectPercent);
        QFETCH(bool, expectSaver);
        // The row's tag keeps the connection names apart, so one row can't pick up the connection
        // of another.
        QDBusConnection bus = standInBus(QStringLiteral("power-") + QString::fromLatin1(QTest::currentDataTag()));
        FakeUPower upower;
        FakeDisplayDevice device;
        FakePowerProfiles profiles;
        upower.onBattery = onBattery;
        device.percentage = percent;
        profiles.profile = profile;
        if (present) {
            // This option makes the properties readable through the standard Properties interface.
            // Without it the objects would exist on the bus but show none of their values.
            const auto options = QDBusConnection::ExportAllProperties;
            QVERIFY(bus.registerObject(QStringLiteral("/org/freedesktop/UPower"), &upower, options));
            QVERIFY(
                bus.registerObject(QStringLiteral("/org/freedesktop/UPower/devices/DisplayDevice"), &device, options));
            QVERIFY(bus.registerObject(QStringLiteral("/net/hadess/PowerProfiles"), &profiles, options));
            // The names are claimed after the objects are in place, so whoever sees a service can
            // already reach its paths.
            QVERIFY(bus.registerService(QStringLiteral("org.freedesktop.UPower")));
            QVERIFY(bus.registerService(QStringLiteral("net.hadess.PowerProfiles")));
        }
        // The stand-ins answer from this thread: the blocking reads run beside it.
        PowerState state;
        // The lambda writes to a local of this function by reference. That holds because the
        // function reads the state only after the thread has finished.
        QThread* reader =
            QThread::create([&state] { state = DBusPowerConditions(QDBusConnection::sessionBus()).read(); });
        reader->start();
        QTRY_VERIFY(reader->isFinished());
        delete reader;
        QDBusConnection::disconnectFromBus(bus.name());
        QCOMPARE(state.onBattery, expectBattery);
        // An absent charge becomes -1, the value the rows use for a percentage that was not read.
        QCOMPARE(state.batteryPercent.value_or(-1.0), expectPercent);
        QCOMPARE(state.powerSaver, expectSaver);
    }

    // The delay inhibitor is asked for with the run's words and lasts until it is released.
    void sleepInhibitor() {
        QDBusConnection bus = standInBus(QStringLiteral("logind"));
        FakeLogind logind;
        QVERIFY(
            bus.registerObject(QStringLiteral("/org/freedesktop/login1"), &logind, QDBusConnection::ExportAllSlots));
        QVERIFY(bus.registerService(QStringLiteral("org.freedesktop.login1")));
        LogindSleepInhibitor inhibitor(QDBusConnection::sessionBus());
        bool held = false;
        // The call blocks until logind answers, and logind here is this very thread, so the
        // request is made from another one.
        QThread* asking = QThread::create([&] { held = inhibitor.hold(QStringLiteral("Quorvane is updating apps")); });
        asking->start();
        QTRY_VERIFY(asking->isFinished());
        delete asking;
        QVERIFY(held);
        // Just the third part comes from the test. The inhibitor itself supplies what is delayed,
        // the program's name and the delay mode.
        QCOMPARE(logind.calls, QStringList{QStringLiteral("sleep:shutdown|Quorvane|Quorvane is updating apps|delay")});
        // Still held: nothing to read, the write end open.
        QVERIFY(::fcntl(logind.readEnd, F_SETFL, O_NONBLOCK) == 0);
        char byte;
        QCOMPARE(::read(logind.readEnd, &byte, 1), ssize_t(-1));
        inhibitor.release();
        // Zero is end-of-file and comes only once the last copy of the write end is closed, so
        // this proves that release() gave up the descriptor and did not merely forget it.
        QTRY_COMPARE(::read(logind.readEnd, &byte, 1), ssize_t(0));
        ::close(logind.readEnd);
        QVERIFY(!inhibitor.isHeld());
        QDBusConnection::disconnectFromBus(bus.name());
        // No logind: nothing held, nothing waits.
        QVERIFY(!LogindSleepInhibitor(QDBusConnection::sessionBus()).hold(QStringLiteral("x")));
    }

    // The settings switch through the user manager: enable and start, stop and disable; a refusal
    // is told; without a manager the switch alone changes.
    void timerFollowsTheSwitch() {
        QDBusConnection bus = standInBus(QStringLiteral("systemd"));
        FakeUserManager manager;
        // Made before the service exists and kept throughout, so the checks around registration
        // show that availability follows the bus and isn't fixed at construction.
        SystemdUserUnitManager client(QDBusConnection::sessionBus());
        QVERIFY(!client.isAvailable());
        auto problem = TaskRunner::run(AutoUpdateTimer::setEnabled(client, false));
        // The outer optional says whether the task gave a result, the inner one holds the text of
        // a problem. Success is therefore a result with no text in it.
        QVERIFY(problem && !*problem);
        QCOMPARE(ClientSettings::value(ClientSettings::Switch::autoUpdate), false);

        QVERIFY(
            bus.registerObject(QStringLiteral("/org/freedesktop/systemd1"), &manager, QDBusConnection::ExportAllSlots));
        QVERIFY(bus.registerService(QStringLiteral("org.freedesktop.systemd1")));
        QVERIFY(client.isAvailable());
        problem = TaskRunner::run(AutoUpdateTimer::setEnabled(client, true));
        QVERIFY(problem && !*problem);
        QCOMPARE(ClientSettings::value(ClientSettings::Switch::autoUpdate), true);
        // The order matters as much as the calls: the unit is enabled, the manager reloads, and
        // then the timer is started.
        QCOMPARE(manager.calls,
                 (QStringList{QStringLiteral("enable quorvane-auto-update.timer force"), QStringLiteral("reload"),
                              QStringLiteral("start quorvane-auto-update.timer replace")}));
        // Emptied before the next switch so that the comparison sees the calls of that switch
        // alone.
        manager.calls.clear();
        problem = TaskRunner::run(AutoUpdateTimer::setEnabled(client, false));
        QVERIFY(problem && !*problem);
        QCOMPARE(manager.calls,
                 (QStringList{QStringLiteral("disable quorvane-auto-update.timer"), QStringLiteral("reload"),
                              QStringLiteral("stop quorvane-auto-update.timer replace")}));
        manager.calls.clear();
        manager.refuse = true;
        problem = TaskRunner::run(AutoUpdateTimer::setEnabled(client, true));
        QVERIFY(problem && problem->has_value());
        QCOMPARE(**problem, QStringLiteral("Couldn’t start the update timer: Unit file does not exist."));
        // Just the refused enable was sent: after a failure neither the reload nor the start
        // follows.
        QCOMPARE(manager.calls.size(), 1);
        // The member's choice stays, whatever the manager said.
        QCOMPARE(ClientSettings::value(ClientSettings::Switch::autoUpdate), true);
        QDBusConnection::disconnectFromBus(bus.name());
    }

    // A program of the bundle runs: its executable lies in it, or a script in it is handed to an
    // interpreter.
    void executableSeenWhileItRuns() {
        QTemporaryDir root;
        const QString bundle = root.filePath(QStringLiteral("Focus Flow.app"));
        const QString macos = bundle + QStringLiteral("/Contents/MacOS");
        QVERIFY(QDir().mkpath(macos));
        // The bundle's folders exist but nothing has been started from them, so existence alone
        // must not count as running.
        QVERIFY(!RunningPrograms::anyRunsFrom(bundle));
        // A real copy, not a link: the running process then has its executable inside the bundle.
        // QFile::copy also carries over the permissions, without which it could not be started.
        QVERIFY(QFile::copy(QStringLiteral("/bin/sleep"), macos + QStringLiteral("/FocusFlow")));
        QProcess process;
        process.start(macos + QStringLiteral("/FocusFlow"), {QStringLiteral("30")});
        QVERIFY(process.waitForStarted());
        QVERIFY(RunningPrograms::anyRunsFrom(bundle));
        // A folder whose name only begins the same is another app's.
        QVERIFY(QDir().mkpath(root.filePath(QStringLiteral("Focus"))));
        // "Focus" is a leading part of "Focus Flow.app", so a bare comparison of string beginnings
        // would wrongly match here. The match has to end at a folder boundary.
        QVERIFY(!RunningPrograms::anyRunsFrom(root.filePath(QStringLiteral("Focus"))));
        process.kill();
        // Waits until the process is gone and collected, since the next check must no longer find
        // it.
        process.waitForFinished();
        QVERIFY(!RunningPrograms::anyRunsFrom(bundle));
    }

    void scriptSeenWhileItRuns() {
        QTemporaryDir root;
        const QString macos = root.filePath(QStringLiteral("Timebox.app/Contents/MacOS"));
        QVERIFY(QDir().mkpath(macos));
        QFile file(macos + QStringLiteral("/Timebox"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("#!/bin/sh\nsleep 30\n");
        // Closing flushes the script to disk before the shell opens it.
        file.close();
        QProcess process;
        // The running executable is the shell, outside the bundle. Just its argument points
        // inside, so this is found by the command line and the file needs no execute permission.
        process.start(QStringLiteral("/bin/sh"), {file.fileName()});
        QVERIFY(process.waitForStarted());
        QVERIFY(RunningPrograms::anyRunsFrom(root.filePath(QStringLiteral("Timebox.app"))));
        process.kill();
        process.waitForFinished();
    }

    // The notification with its action: posted in place of the last one, and the member's answer
    // reaches the poster.
    void notificationAction() {
        QDBusConnection bus = standInBus(QStringLiteral("notifications"));
        FakeNotificationServer server;
        QVERIFY(bus.registerObject(QStringLiteral("/org/freedesktop/Notifications"), &server,
                                   QDBusConnection::ExportAllSlots | QDBusConnection::ExportAllSignals));
        QVERIFY(bus.registerService(QStringLiteral("org.freedesktop.Notifications")));
        ActionNotification first(QDBusConnection::sessionBus());
        const ActionNotification::Content content{QStringLiteral("Quorvane updated 1 app"),
                                                  QStringLiteral("Timebox"),
                                                  QStringLiteral("transfer.complete"),
                                                  {{QStringLiteral("show"), QStringLiteral("Show")}}};
        // An id of 0 replaces nothing, so the server makes a new notification and returns its id.
        const auto id = TaskRunner::run(first.post(content, 0));
        QVERIFY(id && *id);
        QCOMPARE(server.shown.size(), 1);
        // Actions travel as one flat list in which a key is followed by its label.
        QCOMPARE(server.shown.first().actions, (QStringList{QStringLiteral("show"), QStringLiteral("Show")}));
        // The next run's notification takes its place.
        ActionNotification second(QDBusConnection::sessionBus());
        // A new object stands for a later run, which knows the earlier notification by its id
        // alone. The same id and a count still at 1 show a replacement, not a second entry.
        const auto again = TaskRunner::run(second.post(content, **id));
        QVERIFY(again && *again == *id);
        QCOMPARE(server.shown.size(), 1);
        QSignalSpy invoked(&second, &ActionNotification::actionInvoked);
        QSignalSpy closed(&second, &ActionNotification::closed);
        // The signal for a foreign id goes out first, so it has been delivered by the time the
        // right one arrives, and the count of 1 shows it was ignored.
        server.invoke(**id + 1, QStringLiteral("show")); // another's
        server.invoke(**id, QStringLiteral("show"));
        QTRY_COMPARE(invoked.size(), 1);
        QCOMPARE(invoked.first().first().toString(), QStringLiteral("show"));
        server.dismiss(**id);
        QTRY_COMPARE(closed.size(), 1);
        QDBusConnection::disconnectFromBus(bus.name());
    }

    // The body names apps from the shelf: a server that reads markup gets it as words, and the
    // notification carries the client's icon as the window's do.
    void notificationBodyIsWords_data() {
        QTest::addColumn<QStringList>("capabilities");
        QTest::addColumn<QString>("shown");
        QTest::newRow("plain body") << QStringList{QStringLiteral("body"), QStringLiteral("actions")}
                                    << QStringLiteral("<b>Tide</b> & <img src=\"http://127.0.0.1:9/x.png\">");
        // Angle brackets and the ampersand are escaped while the quotes stay as they are, so such
        // a server displays the same text as one that takes plain bodies.
        QTest::newRow("body-markup")
            << QStringList{QStringLiteral("body"), QStringLiteral("body-markup"), QStringLiteral("actions")}
            << QStringLiteral("&lt;b&gt;Tide&lt;/b&gt; &amp; &lt;img src=\"http://127.0.0.1:9/x.png\"&gt;");
    }
    void notificationBodyIsWords() {
        QFETCH(QStringList, capabilities);
        QFETCH(QString, shown);
        QDBusConnection bus =
            standInBus(QStringLiteral("notifications-") + QString::fromLatin1(QTest::currentDataTag()));
        FakeNotificationServer server;
        // Set before the service appears, so the poster can't meet the default capabilities.
        server.capabilities = capabilities;
        QVERIFY(bus.registerObject(QStringLiteral("/org/freedesktop/Notifications"), &server,
                                   QDBusConnection::ExportAllSlots | QDBusConnection::ExportAllSignals));
        QVERIFY(bus.registerService(QStringLiteral("org.freedesktop.Notifications")));
        ActionNotification notification(QDBusConnection::sessionBus());
        // The same body goes in for both rows. What arrives differs only by what the server says
        // it can do.
        const ActionNotification::Content content{
            QStringLiteral("Quorvane updated 1 app"),
            QStringLiteral("<b>Tide</b> & <img src=\"http://127.0.0.1:9/x.png\">"),
            QStringLiteral("transfer.complete"),
            {}};
        QVERIFY(TaskRunner::run(notification.post(content, 0)));
        QCOMPARE(server.shown.size(), 1);
        QCOMPARE(server.shown.first().body, shown);
        QCOMPARE(server.shown.first().appIcon, QStringLiteral("com.quorvane.Quorvane"));
        QDBusConnection::disconnectFromBus(bus.name());
    }
};

// A main without a GUI application: D-Bus needs just the core event loop, so the tests run without
// a display.
QTEST_GUILESS_MAIN(TestAutoUpdatePlatform)
#include "tst_autoupdateplatform.moc"
