// "Remove" in the window: the sheet's questions and what each answer does to a real install folder
// and the freedesktop trash of the test's data folder.
#include "TestEnvironment.h"

#include "gui/install/AppRemovalAction.h"
#include "install/AppInstaller.h"
#include "install/KeptFolder.h"
#include "install/KeptVersions.h"
#include "notifications/ToastCenter.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using Stage = AppRemovalAction::Stage;

// Works on real files: the install root lies in a temporary folder, the trash in the test's data
// folder, and both are cleared after each run. A removal goes from Idle to ConfirmTrash, then
// Removing, and back to Idle; when the trash fails, ConfirmDelete and a second removal come in
// between.
class TestAppRemovalAction : public QObject {
    Q_OBJECT

    std::unique_ptr<TestEnvironment> m_environment;
    QTemporaryDir m_root;

    // A subfolder, so that cleanup can delete it whole while m_root itself stays for the next
    // test.
    QString installRoot() const { return m_root.filePath(QStringLiteral("Quorvane")); }
    QString trash() const { return m_environment->dataHome() + QStringLiteral("/Trash"); }
    QString bundle(const QString& name) const { return installRoot() + u'/' + name + QStringLiteral(".app"); }

    static bool writeFile(const QString& path, const QByteArray& contents) {
        QFile file(path);
        // The order matters: open does not create missing folders, and && stops at the first step
        // that fails.
        return QDir().mkpath(QFileInfo(path).path()) && file.open(QIODevice::WriteOnly) &&
               file.write(contents) == contents.size();
    }

private Q_SLOTS:
    void initTestCase() {
        m_environment = std::make_unique<TestEnvironment>();
        // Points the code under test at the temporary folder instead of the user's own apps.
        qputenv("QUORVANE_INSTALL_ROOT", installRoot().toLocal8Bit());
    }

    // Runs before each test function and each data row, since the one before may have removed the
    // bundle. Timebox gets no bundle, which the row "gone meanwhile" relies on.
    void init() { QVERIFY(writeFile(bundle(u"Focus Flow"_qs) + QStringLiteral("/Contents/Info.plist"), "<plist/>")); }

    void cleanup() {
        // The trash path can be a plain file, left by the row without a trash, or a folder. This
        // call removes the file but not a folder, which the next line clears.
        QFile::remove(trash());
        QDir(trash()).removeRecursively();
        QDir(installRoot()).removeRecursively();
    }

    // The sheet says that the kept earlier version does not go to the Trash with the app.
    void sheetNamesTheKeptVersion() {
        const QString kept = KeptVersions::Folder::bundle(installRoot(), u"Focus Flow"_qs);
        QVERIFY(writeFile(kept + QStringLiteral("/Contents/Info.plist"),
                          "<plist version=\"1.0\"><dict><key>CFBundleShortVersionString</key><string>2.3</string>"
                          "</dict></plist>"));
        // No toast centre is given, so the removal also has to work with a null one.
        AppRemovalAction removal(nullptr);
        removal.ask(u"Focus Flow"_qs);
        QCOMPARE(removal.message(), u"It moves to the Trash, from where you can put it back. The kept version 2.3 is "
                                    u"deleted for good."_qs);
        removal.confirm();
        // confirm can return while the files still move, so the end is waited for.
        QTRY_COMPARE(removal.stage(), Stage::Idle);
        QVERIFY(!QFileInfo::exists(kept));
        // The app itself is gone by now, yet ask still opens the sheet; its text no longer names a
        // kept version.
        removal.ask(u"Focus Flow"_qs);
        QCOMPARE(removal.message(), u"It moves to the Trash, from where you can put it back."_qs);
        removal.dismiss();
    }

    // Each answer: the sheet's texts on the way, what the toast says, where the bundle went.
    void answers_data() {
        QTest::addColumn<bool>("trashWorks");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QStringList>("titles");
        QTest::addColumn<QString>("toast");
        QTest::addColumn<bool>("inTrash");

        QTest::newRow("to the trash") << true << u"Focus Flow"_qs << QStringList{u"Remove Focus Flow?"_qs}
                                      << u"Moved Focus Flow to the Trash."_qs << true;
        // Two titles mean two rounds of the loop in answers: the failed move leads to
        // ConfirmDelete instead of ending the removal.
        QTest::newRow("no trash: deleted after the second question")
            << false << u"Focus Flow"_qs << QStringList{u"Remove Focus Flow?"_qs, u"Delete Focus Flow permanently?"_qs}
            << u"Deleted Focus Flow."_qs << false;
        QTest::newRow("gone meanwhile") << true << u"Timebox"_qs << QStringList{u"Remove Timebox?"_qs}
                                        << u"Timebox is not installed."_qs << false;
    }

    void answers() {
        QFETCH(bool, trashWorks);
        QFETCH(QString, name);
        QFETCH(QStringList, titles);
        QFETCH(QString, toast);
        QFETCH(bool, inTrash);
        // A plain file where the Trash folder belongs makes creating that folder fail, which
        // forces the second question.
        if (!trashWorks)
            QVERIFY(writeFile(trash(), "not a folder"));
        ToastCenter toasts(Clock::system());
        AppRemovalAction removal(&toasts);
        QSignalSpy finished(&removal, &AppRemovalAction::finished);

        removal.ask(name);
        for (qsizetype i = 0; i < titles.size(); ++i) {
            QCOMPARE(removal.stage(), i == 0 ? Stage::ConfirmTrash : Stage::ConfirmDelete);
            QVERIFY(removal.asking());
            QCOMPARE(removal.title(), titles.at(i));
            QCOMPARE(removal.confirmTitle(), i == 0 ? u"Move to Trash"_qs : u"Delete"_qs);
            if (i > 0)
                QCOMPARE(removal.message(),
                         u"Could not move Focus Flow to the Trash: the Trash folder cannot be made. This cannot be "
                         "undone."_qs);
            // Another app's "Remove" meanwhile changes nothing.
            removal.ask(u"Timebox"_qs);
            QCOMPARE(removal.appName(), name);
            removal.confirm();
            // While the files move the sheet cannot be dismissed. (Quick work may be over already.)
            if (removal.stage() == Stage::Removing) {
                removal.dismiss();
                QCOMPARE(removal.stage(), Stage::Removing);
            }
            // Removing ends either in Idle or in the next question; the next round must not read
            // the stage before that.
            QTRY_VERIFY(removal.stage() != Stage::Removing);
        }
        // One signal covers the whole removal, even when two questions were asked, and it carries
        // the same text as the toast.
        QTRY_COMPARE(finished.size(), 1);
        QCOMPARE(finished.first().first().toString(), toast);
        QCOMPARE(toasts.message().value_or(QString()), toast);
        QCOMPARE(removal.stage(), Stage::Idle);
        QVERIFY(!removal.asking());
        QVERIFY(!QFileInfo::exists(bundle(name)));
        // Trashed items lie in the "files" folder of the trash. In the Timebox row Focus Flow
        // stays installed, so nothing is found there.
        QCOMPARE(QFileInfo::exists(trash() + QStringLiteral("/files/Focus Flow.app")), inTrash);
    }

    // "Cancel" (or Escape) removes nothing; a later "Remove" asks again from the start.
    void cancelKeepsTheApp() {
        ToastCenter toasts(Clock::system());
        AppRemovalAction removal(&toasts);
        removal.ask(u"Focus Flow"_qs);
        removal.dismiss();
        QCOMPARE(removal.stage(), Stage::Idle);
        // After the dismissal there is no open question, so confirm must not start a removal.
        removal.confirm();
        // A removal started by mistake would run in the background; the pause gives it time to
        // show before the checks.
        QTest::qWait(50);
        QVERIFY(AppInstaller::isInstalled(u"Focus Flow"_qs));
        QVERIFY(!toasts.message());
        removal.ask(u"Focus Flow"_qs);
        QCOMPARE(removal.stage(), Stage::ConfirmTrash);
    }
};

QTEST_GUILESS_MAIN(TestAppRemovalAction)
#include "tst_appremovalaction.moc"
