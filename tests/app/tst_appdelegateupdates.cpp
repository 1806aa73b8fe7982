/*
 * Follows one client update through a real AppDelegate and Composition, with a separate service
 * process as the feed and a fake notification server on the session bus. The set-up has to be
 * complete before the Composition is built, and the version has to be published before launching.
 * The single test is one sequence in which each stage relies on the state left by the one before:
 * notification, prompt put off, prompt brought back, then a check by hand.
 */
#include "DesktopServices.h"
#include "FakeNotificationServer.h"
#include "ServiceProcess.h"
#include "TestEnvironment.h"
#include "notifications/NotificationsViewModel.h"
#include "update/ClientUpdateChecker.h"
#include "update/ClientUpdateManager.h"
#include "window/AppDelegate.h"

#include <QDBusConnection>
#include <QGuiApplication>
#include <QSignalSpy>
#include <QTest>

#include <memory>

// The composition root with the client updater: launching runs a scheduled check against
// quorvane-service's feed, and what it finds reaches the prompt, the list and the desktop.
class TestAppDelegateUpdates : public QObject {
    Q_OBJECT

private:
    // Members are destroyed in reverse order, so the service object goes before the environment it
    // was started in.
    std::unique_ptr<TestEnvironment> m_environment;
    std::unique_ptr<ServiceProcess> m_service;
    std::unique_ptr<FakeNotificationServer> m_server;

private Q_SLOTS:
    void initTestCase() {
        m_environment = std::make_unique<TestEnvironment>();
        qputenv("QUORVANE_INSTALL_ROOT", (m_environment->path() + u"/Applications"_qs).toUtf8());
        m_service = std::make_unique<ServiceProcess>();
        QVERIFY2(m_service->start(), qPrintable(m_service->errorString()));
        m_service->applyClientEnvironment();

        // The fake server gets a named connection of its own, which cleanup can close without
        // touching the default session connection.
        QDBusConnection bus = QDBusConnection::connectToBus(QDBusConnection::SessionBus, u"notification-server"_qs);
        QVERIFY(bus.isConnected());
        m_server = std::make_unique<FakeNotificationServer>();
        // The object is registered before the service name, so whoever sees the name can already
        // call it. Exporting the signals is what carries ActionInvoked onto the bus.
        QVERIFY(bus.registerObject(u"/org/freedesktop/Notifications"_qs, m_server.get(),
                                   QDBusConnection::ExportAllSlots | QDBusConnection::ExportAllSignals));
        QVERIFY(bus.registerService(u"org.freedesktop.Notifications"_qs));
    }

    void cleanupTestCase() {
        QDBusConnection::disconnectFromBus(u"notification-server"_qs);
        m_server.reset();
    }

    void scheduledCheckRemindsGently() {
        QVERIFY(m_service->publishClientVersion(u"1.1.0"_qs, u"2"_qs));
        DesktopServices desktop;
        Composition objects(desktop.services(), Composition::StartShelf::none);
        // Declared after the Composition it refers to, and so destroyed before it.
        AppDelegate delegate(objects);
        delegate.applicationDidFinishLaunching();

        QTRY_COMPARE_WITH_TIMEOUT(m_server->shown.size(), 1, 20000);
        QCOMPARE(m_server->shown.first().summary, u"Quorvane 1.1.0 (2) is available"_qs);
        QCOMPARE(m_server->shown.first().body, u"Click to see what’s new and how to install it."_qs);
        QCOMPARE(m_server->shown.first().actions, QStringList({u"default"_qs, u"Show Update"_qs}));
        QCOMPARE(m_server->shown.first().appIcon, u"com.quorvane.Quorvane"_qs);
        QVERIFY(objects.clientUpdates().isPromptPresented());

        // Put off, then the notification's action: the window comes up on the prompt.
        QSignalSpy fronted(&delegate, &AppDelegate::activateWindowRequested);
        objects.clientUpdates().dismissPromptForNow();
        QVERIFY(!objects.clientUpdates().isPromptPresented());
        // Both signals leave on one connection and arrive in order, so once the prompt is back the
        // foreign id has been delivered too. The count of 1 below shows that only one of the two
        // raised the window.
        Q_EMIT m_server->ActionInvoked(m_server->shown.first().id + 1000, u"default"_qs); // not ours
        Q_EMIT m_server->ActionInvoked(m_server->shown.first().id, u"default"_qs);
        QTRY_VERIFY_WITH_TIMEOUT(objects.clientUpdates().isPromptPresented(), 5000);
        QCOMPARE(fronted.count(), 1);
        QCOMPARE(objects.clientUpdates().availableVersionLabel(), u"1.1.0 (2)"_qs);
        QVERIFY(!objects.notifications().items().isEmpty());
        QCOMPARE(objects.notifications().items().first().id, u"client-update-quorvane"_qs);
        // Up to here the scheduled check has used the prompt and the notification, without the
        // updater's window.
        QCOMPARE(delegate.updateChecker().windowState(), ClientUpdateChecker::WindowState::hidden);

        // "Check for Updates…": the prompt goes first, the updater's window shows the update and the
        // desktop notification is withdrawn once the user has turned to it.
        delegate.checkForUpdates();
        QVERIFY(!objects.clientUpdates().isPromptPresented());
        QTRY_COMPARE_WITH_TIMEOUT(delegate.updateChecker().windowState(),
                                  ClientUpdateChecker::WindowState::updateAvailable, 20000);
        // The list of shown notifications empties while notifyCalls stays at 1, so the check by
        // hand sent no second notification.
        QTRY_COMPARE_WITH_TIMEOUT(m_server->shown.size(), 0, 5000);
        QCOMPARE(m_server->notifyCalls, 1);
        // Closing the updater's window does not forget the update that was found.
        delegate.updateChecker().dismiss();
        QVERIFY(objects.clientUpdates().hasAvailableUpdate());
    }
};

QTEST_MAIN(TestAppDelegateUpdates)
#include "tst_appdelegateupdates.moc"
