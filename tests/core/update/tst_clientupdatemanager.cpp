/*
 * Tests the object that holds what is known of an available update and decides whether to prompt
 * for it. The display and build versions set on it give both the label shown to the user and the
 * key that identifies the update. Putting the prompt off stores that key in QSettings, and a later
 * request to present the prompt stays without effect while the stored key matches. The settings,
 * application names and application version belong to the whole process, so the tests set or clear
 * them themselves.
 */
#include "TestEnvironment.h"
#include "update/ClientUpdateManager.h"

#include <QCoreApplication>
#include <QSettings>
#include <QSignalSpy>
#include <QTest>

class TestClientUpdateManager : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // A default QSettings finds its store by these names, so they have to be set before init()
    // makes the first one.
    void initTestCase() {
        QCoreApplication::setOrganizationName(u"Quorvane"_qs);
        QCoreApplication::setApplicationName(u"Quorvane"_qs);
    }

    // Without this, an update put off in one test would stay quiet in the next.
    void init() { QSettings().clear(); }

    // The key joins both halves with "#" and leaves a missing one empty, so display 2.4 alone
    // ("2.4#") and build 118 alone ("#118") can't be confused. The label puts a dash for a missing
    // display version and drops the brackets when there is no build. An empty build counts as
    // none, and with neither half there is no key at all.
    void labelsAndKeys_data() {
        QTest::addColumn<std::optional<QString>>("display");
        QTest::addColumn<std::optional<QString>>("build");
        QTest::addColumn<QString>("label");
        QTest::addColumn<std::optional<QString>>("key");
        const auto none = std::optional<QString>();
        QTest::newRow("both") << std::optional(u"2.4"_qs) << std::optional(u"118"_qs) << u"2.4 (118)"_qs
                              << std::optional(u"2.4#118"_qs);
        QTest::newRow("build only") << none << std::optional(u"118"_qs) << u"— (118)"_qs << std::optional(u"#118"_qs);
        QTest::newRow("display only") << std::optional(u"2.4"_qs) << none << u"2.4"_qs << std::optional(u"2.4#"_qs);
        QTest::newRow("empty build") << std::optional(u"2.4"_qs) << std::optional(QString()) << u"2.4"_qs
                                     << std::optional(u"2.4#"_qs);
        QTest::newRow("neither") << none << none << u"—"_qs << none;
    }

    void labelsAndKeys() {
        QFETCH(std::optional<QString>, display);
        QFETCH(std::optional<QString>, build);
        QFETCH(QString, label);
        QFETCH(std::optional<QString>, key);
        ClientUpdateManager manager;
        manager.setAvailableDisplayVersion(display);
        manager.setAvailableBuildVersion(build);
        QCOMPARE(manager.availableVersionLabel(), label);
        QCOMPARE(manager.availableUpdateKey(), key);
    }

    void currentDisplayVersion() {
        ClientUpdateManager manager;
        QCoreApplication::setApplicationVersion(u"1.0.0"_qs);
        QCOMPARE(manager.currentDisplayVersion(), u"1.0.0"_qs);
        // The version is shared by the whole process; this both tests the dash and puts it back to
        // empty.
        QCoreApplication::setApplicationVersion(QString());
        QCOMPARE(manager.currentDisplayVersion(), u"—"_qs);
    }

    // The prompt says what the updater's window says: the version, then the question to install,
    // or how a copy that cannot update itself is updated.
    void offerWords_data() {
        QTest::addColumn<QString>("how");
        QTest::addColumn<bool>("selfInstalls");
        QTest::addColumn<QString>("message");
        QTest::newRow("a user install") << QString() << true
                                        << u"You have version 1.0.0. Would you like to install the update now?"_qs;
        QTest::newRow("a system package")
            << u"Quorvane was installed by your system’s package manager. Update it there."_qs << false
            << u"You have version 1.0.0. Quorvane was installed by your system’s package manager. Update it there."_qs;
    }

    void offerWords() {
        QFETCH(QString, how);
        QCoreApplication::setApplicationVersion(u"1.0.0"_qs);
        ClientUpdateManager manager;
        manager.setAvailableDisplayVersion(u"2.4"_qs);
        manager.setAvailableBuildVersion(u"118"_qs);
        QSignalSpy changed(&manager, &ClientUpdateManager::howUpdatedChanged);
        // Set twice on purpose: the second call changes nothing and must not signal. An empty text
        // equals the initial value, so the first row expects no signal at all.
        manager.setHowUpdated(how);
        manager.setHowUpdated(how);
        QCOMPARE(changed.count(), how.isEmpty() ? 0 : 1);
        QCOMPARE(manager.offerTitle(), u"Quorvane 2.4 (118) is available"_qs);
        // No text on how the copy is updated means that it installs updates itself, and the
        // message then ends with the question.
        QTEST(manager.selfInstalls(), "selfInstalls");
        QTEST(manager.offerMessage(), "message");
        QCoreApplication::setApplicationVersion(QString());
    }

    void settersNotifyOnlyOnChange() {
        ClientUpdateManager manager;
        QSignalSpy versions(&manager, &ClientUpdateManager::availableVersionsChanged);
        QSignalSpy prompt(&manager, &ClientUpdateManager::isPromptPresentedChanged);
        manager.setAvailableDisplayVersion(u"2.4"_qs);
        manager.setAvailableDisplayVersion(u"2.4"_qs);
        // A new manager has no build version and no prompt, so this call and the next set what is
        // already there. Of the six calls, only the first 2.4 and the first true make a change.
        manager.setAvailableBuildVersion(std::nullopt);
        manager.setPromptPresented(false);
        manager.setPromptPresented(true);
        manager.setPromptPresented(true);
        QCOMPARE(versions.count(), 1);
        QCOMPARE(prompt.count(), 1);
    }

    void putOffPerUpdate() {
        ClientUpdateManager manager;
        // With no version known there is nothing to offer, so the request is ignored.
        manager.presentPromptIfNeeded();
        QVERIFY(!manager.isPromptPresented());

        manager.setAvailableDisplayVersion(u"2.4"_qs);
        manager.setAvailableBuildVersion(u"118"_qs);
        manager.presentPromptIfNeeded();
        QVERIFY(manager.isPromptPresented());
        manager.dismissPromptForNow();
        QVERIFY(!manager.isPromptPresented());
        QCOMPARE(QSettings().value(u"clientUpdate.dismissedPromptVersion"_qs).toString(), u"2.4#118"_qs);

        // The same update stays quiet, also for a new manager over the same store.
        ClientUpdateManager later;
        // This manager has never been dismissed itself; it stays quiet because it reads the key
        // 2.4#118 from the store.
        later.setAvailableDisplayVersion(u"2.4"_qs);
        later.setAvailableBuildVersion(u"118"_qs);
        later.presentPromptIfNeeded();
        QVERIFY(!later.isPromptPresented());
        // One changed half is enough: the key becomes 2.4#119, which differs from the stored one,
        // and the prompt returns.
        later.setAvailableBuildVersion(u"119"_qs);
        later.presentPromptIfNeeded();
        QVERIFY(later.isPromptPresented());

        // With nothing known, putting off writes nothing.
        ClientUpdateManager empty;
        // Set directly, since presentPromptIfNeeded() would not show it without a version.
        // Dismissing still hides the prompt, but there is no key to store, so the earlier 2.4#118
        // remains.
        empty.setPromptPresented(true);
        empty.dismissPromptForNow();
        QVERIFY(!empty.isPromptPresented());
        QCOMPARE(QSettings().value(u"clientUpdate.dismissedPromptVersion"_qs).toString(), u"2.4#118"_qs);
    }

private:
    // Constructed with the test object, so it is in place before initTestCase() and the first use
    // of QSettings.
    TestEnvironment m_environment;
};

QTEST_GUILESS_MAIN(TestClientUpdateManager)
#include "tst_clientupdatemanager.moc"
