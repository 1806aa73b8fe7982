/*
 * Runs ClientUpdateNotifier and FreedesktopNotificationCenter against a fake notification server
 * over a real D-Bus daemon, started afresh for each test. init() connects only the client side; a
 * test calls startServer() when it wants a server, so the case without one can be tested too.
 * Posts and withdrawals cross the bus asynchronously, and the results are therefore awaited with
 * QTRY macros. Where a test claims that nothing more happens, it waits a little and counts again.
 */
#include "FakeNotificationServer.h"
#include "notifications/ClientUpdateNotifier.h"
#include "platform/FreedesktopNotificationCenter.h"

#include <QDBusConnection>
#include <QProcess>
#include <QSignalSpy>
#include <QTest>
#include <QVariantMap>

#include <memory>

namespace {
// A bus of the test's own, so that nothing else on the machine can answer or listen.
class PrivateBus {
public:
    // The daemon prints its address on standard output, and its first line is what connect() needs
    // later. --nofork keeps it the direct child of m_daemon, so that kill() reaches it. False
    // means it did not start, printed nothing within 5 s or gave an empty address.
    bool start() {
        m_daemon.start(QStringLiteral("dbus-daemon"),
                       {QStringLiteral("--session"), QStringLiteral("--nofork"), QStringLiteral("--print-address=1")});
        if (!m_daemon.waitForStarted(5000) || !m_daemon.waitForReadyRead(5000))
            return false;
        m_address = QString::fromUtf8(m_daemon.readLine()).trimmed();
        return !m_address.isEmpty();
    }
    ~PrivateBus() {
        // QtDBus keeps a named connection open until it is closed by name, even when no
        // QDBusConnection refers to it any more. The names are therefore gathered in connect() and
        // closed before the daemon goes.
        for (const QString& name : m_names)
            QDBusConnection::disconnectFromBus(name);
        m_daemon.kill();
        m_daemon.waitForFinished(5000);
    }
    // The name must be new in this process: connectToBus() hands back the existing connection for
    // a name already in use.
    QDBusConnection connect(const QString& name) {
        m_names << name;
        return QDBusConnection::connectToBus(m_address, name);
    }

private:
    QProcess m_daemon;
    QString m_address;
    QStringList m_names;
};
} // namespace

class TestClientUpdateNotifier : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<PrivateBus> m_bus;
    std::unique_ptr<FakeNotificationServer> m_server;
    std::unique_ptr<FreedesktopNotificationCenter> m_center;
    // Goes on counting from test to test, so no connection name is used twice.
    int m_connections = 0;

    void startServer() {
        QDBusConnection connection = m_bus->connect(QStringLiteral("server%1").arg(++m_connections));
        m_server = std::make_unique<FakeNotificationServer>();
        // The object is registered before the service name, so whoever sees the name appear finds
        // the object already there.
        QVERIFY(connection.registerObject(QStringLiteral("/org/freedesktop/Notifications"), m_server.get(),
                                          QDBusConnection::ExportAllSlots | QDBusConnection::ExportAllSignals));
        QVERIFY(connection.registerService(QStringLiteral("org.freedesktop.Notifications")));
    }

private Q_SLOTS:
    void init() {
        m_bus = std::make_unique<PrivateBus>();
        QVERIFY(m_bus->start());
        m_center = std::make_unique<FreedesktopNotificationCenter>(
            m_bus->connect(QStringLiteral("client%1").arg(++m_connections)));
    }

    void cleanup() {
        // The centre and the server both use connections to the bus, so they go first and the
        // daemon last.
        m_center.reset();
        m_server.reset();
        m_bus.reset();
    }

    void postedWithItsTexts() {
        startServer();
        ClientUpdateNotifier::postUpdateAvailable(*m_center, u"1.0.0"_qs, u"2.4 (118)"_qs);
        QTRY_COMPARE(m_server->shown.size(), 1);
        const auto& shown = m_server->shown.first();
        QCOMPARE(shown.summary, u"Quorvane 2.4 (118) is available"_qs);
        QCOMPARE(shown.body, u"Click to see what’s new and how to install it."_qs);
        QCOMPARE(shown.appName, u"Quorvane"_qs);
        QCOMPARE(shown.appIcon, u"com.quorvane.Quorvane"_qs);
        // Actions come as pairs of key and label, so these two strings are one action. By the
        // notification standard "default" is what a click on the notification itself invokes.
        QCOMPARE(shown.actions, QStringList({u"default"_qs, u"Show Update"_qs}));
        QCOMPARE(shown.hints.value(u"category"_qs).toString(), u"CLIENT_UPDATE"_qs);
    }

    // A click on the notification comes back under its identifier; another notification's (of
    // another program, or an id this centre never got) and other actions are not ours.
    void actionIsReported() {
        startServer();
        QSignalSpy invoked(m_center.get(), &NotificationCenter::actionInvoked);
        ClientUpdateNotifier::postUpdateAvailable(*m_center, u"1.0.0"_qs, u"2.4 (118)"_qs);
        QTRY_COMPARE(m_server->shown.size(), 1);
        const uint id = m_server->shown.first().id;
        QTest::qWait(50); // the id has landed in the centre
        // Three signals, of which only the last fits: the first has an id the centre was never
        // given, the second the right id but an unknown action.
        Q_EMIT m_server->ActionInvoked(id + 1, u"default"_qs);
        Q_EMIT m_server->ActionInvoked(id, u"other"_qs);
        Q_EMIT m_server->ActionInvoked(id, u"default"_qs);
        QTRY_COMPARE(invoked.count(), 1);
        QCOMPARE(invoked.first().first().toString(), QString::fromUtf16(ClientUpdateNotifier::identifier));
        // The signal awaited above may be the first of several, so a short wait lets a wrong extra
        // one arrive before the final count.
        QTest::qWait(100);
        QCOMPARE(invoked.count(), 1);
    }

    // A body goes as words: a server that reads markup gets it escaped. (The client update's words
    // carry the feed's version in the summary, which servers never read as markup.)
    void bodyShownAsWords_data() {
        QTest::addColumn<QStringList>("capabilities");
        QTest::addColumn<QString>("body");
        const QString version = u"<b>2.4</b> <img src=\"http://127.0.0.1:9/x.png\"/> & co"_qs;
        QTest::newRow("plain body") << QStringList{u"body"_qs} << version;
        // The server also offers body-images, yet the img tag is escaped like the rest, so no
        // picture is loaded from the address in it. The quotation marks stay as they are.
        QTest::newRow("body-markup")
            << QStringList{u"body"_qs, u"body-markup"_qs, u"body-images"_qs}
            << u"&lt;b&gt;2.4&lt;/b&gt; &lt;img src=\"http://127.0.0.1:9/x.png\"/&gt; &amp; co"_qs;
    }

    void bodyShownAsWords() {
        QFETCH(QStringList, capabilities);
        QFETCH(QString, body);
        startServer();
        // Set before the first add(), because the centre asks for the capabilities only once and
        // keeps the answer.
        m_server->capabilities = capabilities;
        NotificationCenter::Content content;
        content.title = u"Quorvane <b>2.4</b> is available"_qs;
        content.body = u"<b>2.4</b> <img src=\"http://127.0.0.1:9/x.png\"/> & co"_qs;
        m_center->add(u"words"_qs, content);
        QTRY_COMPARE(m_server->shown.size(), 1);
        QCOMPARE(m_server->shown.first().body, body);
        // The summary keeps its angle brackets in both rows; only the body is escaped.
        QCOMPARE(m_server->shown.first().summary, content.title);
        // Asked once: the next post goes at once.
        m_center->add(u"words"_qs, content);
        QTRY_COMPARE(m_server->notifyCalls, 2);
        // The second post must be escaped like the first, although the capabilities are not asked
        // for again.
        QCOMPARE(m_server->shown.first().body, body);
    }

    void postingAgainReplaces() {
        startServer();
        ClientUpdateNotifier::postUpdateAvailable(*m_center, u"1.0.0"_qs, u"2.4 (118)"_qs);
        // Waiting for the first post to arrive sets this test apart from the next one, where the
        // posts overtake the first one's answer.
        QTRY_COMPARE(m_server->notifyCalls, 1);
        ClientUpdateNotifier::postUpdateAvailable(*m_center, u"1.0.0"_qs, u"2.5 (119)"_qs);
        QTRY_COMPARE(m_server->notifyCalls, 2);
        // Two calls but one notification: the second takes the place of the first instead of
        // standing beside it.
        QCOMPARE(m_server->shown.size(), 1);
        QVERIFY(m_server->shown.first().summary.contains(u"2.5 (119)"));
    }

    void postsInQuickSuccessionShowOneNotification() {
        startServer();
        // The later posts leave before the first one's id is known: they wait for it, and only the
        // newest goes, replacing the first.
        ClientUpdateNotifier::postUpdateAvailable(*m_center, u"1.0.0"_qs, u"2.4"_qs);
        ClientUpdateNotifier::postUpdateAvailable(*m_center, u"1.0.0"_qs, u"2.5"_qs);
        ClientUpdateNotifier::postUpdateAvailable(*m_center, u"1.0.0"_qs, u"2.6"_qs);
        // Three posts make two calls: 2.4 goes out at once, 2.5 is overtaken while it waits, and
        // 2.6 follows when the id is known.
        QTRY_COMPARE(m_server->notifyCalls, 2);
        QCOMPARE(m_server->shown.size(), 1);
        QVERIFY(m_server->shown.first().summary.contains(u"Quorvane 2.6 is"));
        QTest::qWait(100);
        QCOMPARE(m_server->notifyCalls, 2);
    }

    void withdrawnThenPostedAgainOnItsWay() {
        startServer();
        ClientUpdateNotifier::postUpdateAvailable(*m_center, u"1.0.0"_qs, u"2.4"_qs);
        // The withdrawal meets a post whose id is not known yet. It must apply to 2.4 alone and
        // not swallow the 2.5 posted after it.
        ClientUpdateNotifier::clearPending(*m_center);
        ClientUpdateNotifier::postUpdateAvailable(*m_center, u"1.0.0"_qs, u"2.5"_qs);
        QTRY_COMPARE(m_server->notifyCalls, 2);
        QCOMPARE(m_server->shown.size(), 1);
        QVERIFY(m_server->shown.first().summary.contains(u"Quorvane 2.5 is"));
    }

    void clearPendingWithdraws() {
        startServer();
        ClientUpdateNotifier::postUpdateAvailable(*m_center, u"1.0.0"_qs, u"2.4"_qs);
        // The notification has to be on show first, or the wait for an empty list below would
        // succeed before anything had happened.
        QTRY_COMPARE(m_server->shown.size(), 1);
        ClientUpdateNotifier::clearPending(*m_center);
        QTRY_COMPARE(m_server->shown.size(), 0);
    }

    void withdrawalWinsOverAPostOnItsWay() {
        startServer();
        ClientUpdateNotifier::postUpdateAvailable(*m_center, u"1.0.0"_qs, u"2.4"_qs);
        ClientUpdateNotifier::clearPending(*m_center);
        // The post has already left and does reach the server, so the withdrawal can only take it
        // down afterwards. Waiting for the call first keeps the empty list from passing too early.
        QTRY_COMPARE(m_server->notifyCalls, 1);
        QTRY_COMPARE(m_server->shown.size(), 0);
    }

    void nothingWithoutAServer() {
        bool answered = false;
        NotificationCenter::AuthorizationStatus status{};
        m_center->getAuthorizationStatus([&](NotificationCenter::AuthorizationStatus given) {
            answered = true;
            status = given;
        });
        // With nobody on the bus to ask, the handler must still be called, and the answer is
        // denied.
        QTRY_VERIFY(answered);
        QCOMPARE(status, NotificationCenter::AuthorizationStatus::denied);
        // These three calls must do no harm without a server, and none of them may be kept for
        // later.
        ClientUpdateNotifier::requestAuthorizationIfNeeded(*m_center);
        ClientUpdateNotifier::postUpdateAvailable(*m_center, u"1.0.0"_qs, u"2.4"_qs);
        ClientUpdateNotifier::clearPending(*m_center);
        // A server that turns up later sees nothing of it.
        startServer();
        // Long enough for a post that had been held back to go out once the service name appears.
        QTest::qWait(300);
        QCOMPARE(m_server->notifyCalls, 0);
    }

    void authorisedWhenTheServerAnswers() {
        startServer();
        bool answered = false;
        m_center->getAuthorizationStatus([&](NotificationCenter::AuthorizationStatus status) {
            answered = true;
            // The status is compared inside the handler, and the wait below makes sure that the
            // handler has run at all.
            QCOMPARE(status, NotificationCenter::AuthorizationStatus::authorized);
        });
        QTRY_VERIFY(answered);
    }
};

QTEST_GUILESS_MAIN(TestClientUpdateNotifier)
#include "tst_clientupdatenotifier.moc"
