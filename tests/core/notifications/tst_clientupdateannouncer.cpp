/*
 * Feeds ClientUpdateAnnouncer the reports an update checker makes and looks at three results: what
 * ClientUpdateManager holds, what reaches the notification centre and how often the refresh
 * callback runs. RecordingCenter stands in for the desktop and turns each request into a line of
 * text, so a test can compare whole sequences. init() builds all three objects anew and clears the
 * settings, so the tests do not depend on one another's order.
 */
#include "TestEnvironment.h"
#include "notifications/ClientUpdateAnnouncer.h"
#include "platform/NotificationCenter.h"
#include "update/ClientUpdateChecker.h"
#include "update/ClientUpdateError.h"
#include "update/ClientUpdateManager.h"

#include <QCoreApplication>
#include <QSettings>
#include <QTest>

namespace {
// Records what would reach the desktop; posting can be switched off as if denied.
class RecordingCenter : public NotificationCenter {
public:
    bool allowed = true;
    QStringList events;

    // Answers within the call, so the tests can check the events right after a report without
    // waiting.
    void getAuthorizationStatus(StatusHandler handler) override {
        handler(allowed ? AuthorizationStatus::authorized : AuthorizationStatus::denied);
    }
    void requestAuthorization() override { events << u"ask"_qs; }
    void add(const QString& identifier, const Content& content) override {
        // A denied post leaves no trace, whereas withdrawals and requests for permission are
        // recorded either way.
        if (allowed)
            events << u"post %1: %2 · %3"_qs.arg(identifier, content.title, content.body);
    }
    void remove(const QString& identifier) override { events << u"withdraw "_qs + identifier; }
};

// Note the order: the display version goes to shortVersionString and the build to version. "2.4"
// and "118" become the label "2.4 (118)" and the key "2.4#118".
UpdateFeedItem release(const QString& display, const QString& build) {
    UpdateFeedItem item;
    item.shortVersionString = display;
    item.version = build;
    return item;
}

const QString posted118 =
    u"post client-update-quorvane: Quorvane 2.4 (118) is available · Click to see what’s new and how to install it."_qs;
} // namespace

// What the application does with each report of the update checker.
class TestClientUpdateAnnouncer : public QObject {
    Q_OBJECT

private:
    TestEnvironment m_environment;
    std::unique_ptr<ClientUpdateManager> m_manager;
    std::unique_ptr<RecordingCenter> m_center;
    // Declared after the manager and the centre it works on, so it is destroyed before them.
    std::unique_ptr<ClientUpdateAnnouncer> m_announcer;
    int m_refreshes = 0;

private Q_SLOTS:
    void initTestCase() {
        // A default QSettings finds its store by these names, so they must be set before init()
        // clears it.
        QCoreApplication::setOrganizationName(u"Quorvane"_qs);
        QCoreApplication::setApplicationName(u"Quorvane"_qs);
    }

    void init() {
        QSettings().clear();
        m_refreshes = 0;
        m_manager = std::make_unique<ClientUpdateManager>();
        m_center = std::make_unique<RecordingCenter>();
        // The callback counts refreshes, which shows whether a report reached the interface even
        // when neither prompt nor notification came of it.
        m_announcer = std::make_unique<ClientUpdateAnnouncer>(*m_manager, *m_center, [this] { ++m_refreshes; });
    }

    // The application's checker leaves what scheduled checks find to it, as a gentle reminder.
    void scheduledFindsAreLeftToTheClient() {
        QVERIFY(!ClientUpdateChecker::standardConfiguration().showsScheduledFinds);
    }

    void foundStoresAndRefreshesOnly() {
        m_announcer->updateFound(release(u"2.4"_qs, u"118"_qs));
        QCOMPARE(m_manager->availableVersionLabel(), u"2.4 (118)"_qs);
        QCOMPARE(m_manager->availableUpdateKey(), u"2.4#118"_qs);
        QCOMPARE(m_refreshes, 1);
        QVERIFY(!m_manager->isPromptPresented());
        QVERIFY(m_center->events.isEmpty());
    }

    void shownByTheUpdaterItself() {
        // True means the updater puts up its own window. The update is still stored and the view
        // refreshed, but a prompt or a notification would only say the same thing twice.
        m_announcer->aboutToShowUpdate(true, release(u"2.4"_qs, u"118"_qs));
        QCOMPARE(m_manager->availableDisplayVersion(), u"2.4"_qs);
        QCOMPARE(m_refreshes, 1);
        QVERIFY(!m_manager->isPromptPresented());
        QVERIFY(m_center->events.isEmpty());
    }

    void leftToTheClient() {
        // No setWindowInFront() call was made, and in that case the notification is posted along
        // with the prompt.
        m_announcer->aboutToShowUpdate(false, release(u"2.4"_qs, u"118"_qs));
        QVERIFY(m_manager->isPromptPresented());
        QCOMPARE(m_center->events, QStringList({posted118}));
        // The dismissal holds for build 118 only, which is why the same report below stays quiet
        // and build 119 does not.
        m_manager->dismissPromptForNow();

        // Put off: the notification is posted again, the prompt stays hidden.
        m_announcer->aboutToShowUpdate(false, release(u"2.4"_qs, u"118"_qs));
        QVERIFY(!m_manager->isPromptPresented());
        QCOMPARE(m_center->events, QStringList({posted118, posted118}));

        // A newer build prompts again.
        m_announcer->aboutToShowUpdate(false, release(u"2.4"_qs, u"119"_qs));
        QVERIFY(m_manager->isPromptPresented());
        // One refresh for each of the three reports, including the one whose prompt stayed hidden.
        QCOMPARE(m_refreshes, 3);
    }

    // The window in front shows the prompt and the row; the desktop notification is for a window
    // that is not.
    void windowInFrontPromptsOnly() {
        bool inFront = true;
        // The function is asked anew at each report: it captures the flag by reference, so
        // changing the flag is enough to change the next outcome.
        m_announcer->setWindowInFront([&inFront] { return inFront; });
        m_announcer->aboutToShowUpdate(false, release(u"2.4"_qs, u"118"_qs));
        QVERIFY(m_manager->isPromptPresented());
        QVERIFY(m_center->events.isEmpty());
        inFront = false;
        m_announcer->aboutToShowUpdate(false, release(u"2.4"_qs, u"118"_qs));
        QCOMPARE(m_center->events, QStringList({posted118}));
    }

    void deniedNotificationsStillPrompt() {
        m_center->allowed = false;
        m_announcer->aboutToShowUpdate(false, release(u"2.4"_qs, u"118"_qs));
        // The prompt does not depend on the permission, so a user who denied notifications still
        // learns of the update.
        QVERIFY(m_manager->isPromptPresented());
        QVERIFY(m_center->events.isEmpty());
    }

    void notFoundForgetsTheUpdate_data() {
        QTest::addColumn<bool>("withError");
        QTest::newRow("plain") << false;
        QTest::newRow("with an error") << true;
    }

    void notFoundForgetsTheUpdate() {
        QFETCH(bool, withError);
        m_announcer->aboutToShowUpdate(false, release(u"2.4"_qs, u"118"_qs));
        // A failed check is treated like one that found nothing: the stored update goes in both
        // cases.
        m_announcer->noUpdateFound(withError ? std::optional(ClientUpdateError::feedUnreachable) : std::nullopt);
        QVERIFY(!m_manager->hasAvailableUpdate());
        QVERIFY(!m_manager->isPromptPresented());
        // Only the last event is compared, since the post from the first report comes before it.
        QCOMPARE(m_center->events.last(), u"withdraw client-update-quorvane"_qs);
        // One refresh for the find and one for its removal.
        QCOMPARE(m_refreshes, 2);
    }

    void userAttentionAndSessionEnd() {
        m_announcer->aboutToShowUpdate(false, release(u"2.4"_qs, u"118"_qs));
        // Once the user has turned to the update, both reminders are taken back, the prompt and
        // the notification.
        m_announcer->userTurnedToUpdate(release(u"2.4"_qs, u"118"_qs));
        QVERIFY(!m_manager->isPromptPresented());
        QCOMPARE(m_center->events.last(), u"withdraw client-update-quorvane"_qs);

        // The step above took the prompt down, so it is put up again by hand to give the end of
        // the session something to hide.
        m_manager->setPromptPresented(true);
        m_announcer->aboutToFinishSession();
        QVERIFY(!m_manager->isPromptPresented());
        // The end of a session hides the prompt but keeps the update, unlike noUpdateFound(),
        // which forgets it.
        QVERIFY(m_manager->hasAvailableUpdate());
    }
};

QTEST_GUILESS_MAIN(TestClientUpdateAnnouncer)
#include "tst_clientupdateannouncer.moc"
