// Removing an installed app: to the freedesktop trash of the test's data folder, also while the app
// runs, and deleted for good only when asked.
#include "BundleFixture.h"
#include "TestEnvironment.h"

#include "install/AppInstaller.h"
#include "install/AppRemoval.h"
#include "platform/RunningPrograms.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

// Each test makes its own apps under installRoot(), calls AppRemoval by app name, then looks at
// both the disk and the returned result. The tests share the folder and the data folder of
// m_environment, so cleanup() has to empty both before the next test or data row runs.
class TestAppRemoval : public QObject {
    Q_OBJECT

    std::unique_ptr<TestEnvironment> m_environment;
    // The install folder is a subfolder of this one, so cleanup() can delete it whole while the
    // temporary folder itself lives until the test object goes.
    QTemporaryDir m_root;

    QString installRoot() const { return m_root.filePath(QStringLiteral("Quorvane")); }
    QString trash() const { return m_environment->dataHome() + QStringLiteral("/Trash"); }

    // A bundle whose program is a script that waits.
    void makeApp(const QString& name) {
        QVERIFY(BundleFixture::makeBundle(installRoot(), name, QStringLiteral("1.0")));
        const QString program = installRoot() + u'/' + name + QStringLiteral(".app/Contents/MacOS/waiter");
        // The sleep keeps the process alive while the bundle is moved, and its limit lets a
        // forgotten one end by itself.
        QVERIFY(BundleFixture::writeFile(program, "#!/bin/sh\nsleep 30\n"));
        // QProcess starts the script directly through its #! line, which needs the execute bit.
        QVERIFY(QFile::setPermissions(program, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    }

private Q_SLOTS:
    void initTestCase() {
        m_environment = std::make_unique<TestEnvironment>();
        // The calls under test take just an app's name, so the folder has to reach them through
        // the environment, before the first test.
        qputenv("QUORVANE_INSTALL_ROOT", installRoot().toLocal8Bit());
    }

    void cleanup() {
        // withoutATrash() leaves a plain file at this path, which removeRecursively() does not
        // delete. When a folder is there, this call fails without effect and the next line does
        // the work.
        QFile::remove(trash());
        QDir(trash()).removeRecursively();
        QDir(installRoot()).removeRecursively();
    }

    void movesToTheTrash() {
        makeApp(QStringLiteral("Focus Flow"));
        // The second app shows that a removal touches nothing but the named one.
        makeApp(QStringLiteral("Timebox"));
        const auto removed = AppRemoval::moveToTrash(QStringLiteral("Focus Flow"));
        QVERIFY2(removed.ok(), qPrintable(removed.ok() ? QString() : removed.error().message()));
        QCOMPARE(removed->message(), QStringLiteral("Moved Focus Flow to the Trash."));
        // The freedesktop layout keeps the item in files/ and its record in info/ under the same
        // name with .trashinfo added.
        QCOMPARE(removed->trashPath, trash() + QStringLiteral("/files/Focus Flow.app"));
        QVERIFY(QFileInfo(trash() + QStringLiteral("/files/Focus Flow.app/Contents/Info.plist")).isFile());
        QVERIFY(QFileInfo(trash() + QStringLiteral("/info/Focus Flow.app.trashinfo")).isFile());
        QCOMPARE(AppInstaller::installedAppNames(), QStringList{QStringLiteral("Timebox")});
    }

    void aRunningAppIsRemovedAllTheSame() {
        makeApp(QStringLiteral("Timebox"));
        const QString bundle = installRoot() + QStringLiteral("/Timebox.app");
        QProcess app;
        app.start(bundle + QStringLiteral("/Contents/MacOS/waiter"), {});
        // A started process may not be listed under the bundle yet, so the next check polls
        // instead of looking once.
        QVERIFY(app.waitForStarted());
        // The script's shell; for a moment a copy of it that forks `sleep` counts too.
        QTRY_VERIFY(RunningPrograms::from(bundle).contains(app.processId()));
        const auto removed = AppRemoval::moveToTrash(QStringLiteral("Timebox"));
        QVERIFY(removed.ok());
        QVERIFY(removed->wasRunning);
        QCOMPARE(removed->message(), QStringLiteral("Moved Timebox to the Trash. It keeps running until you quit it."));
        QVERIFY(!AppInstaller::isInstalled(QStringLiteral("Timebox")));
        // Moving the bundle must not end the process that was started from it.
        QCOMPARE(app.state(), QProcess::Running);
        app.kill();
        app.waitForFinished();
        // Another folder's processes are not this bundle's.
        QVERIFY(RunningPrograms::from(installRoot() + QStringLiteral("/Other.app")).isEmpty());
    }

    void notInstalled_data() {
        QTest::addColumn<QString>("name");
        QTest::newRow("unknown") << QStringLiteral("Nope");
        // The name climbs out of the install folder, so joining it to the folder's path unchecked
        // would point elsewhere.
        QTest::newRow("outside the install folder") << QStringLiteral("../Quorvane");
        // The message is still built from the name, so here it is expected to start with the
        // space.
        QTest::newRow("empty") << QString();
    }
    void notInstalled() {
        QFETCH(QString, name);
        makeApp(QStringLiteral("Timebox"));
        const auto removed = AppRemoval::moveToTrash(name);
        QVERIFY(!removed.ok());
        QCOMPARE(removed.error().kind(), AppRemoval::Error::Kind::notInstalled);
        QCOMPARE(removed.error().message(), name + QStringLiteral(" is not installed."));
        // Deleting refuses the same names, and the check after it covers both calls: the installed
        // app is still there.
        QVERIFY(!AppRemoval::deletePermanently(name).ok());
        QVERIFY(AppInstaller::isInstalled(QStringLiteral("Timebox")));
    }

    // A trash that cannot be made: nothing moves, and deleting is the caller's decision.
    void withoutATrash() {
        makeApp(QStringLiteral("Timebox"));
        // With a plain file at this path, no files/ or info/ folder can be made below it.
        QVERIFY(BundleFixture::writeFile(trash(), "not a folder"));
        const auto moved = AppRemoval::moveToTrash(QStringLiteral("Timebox"));
        QVERIFY2(!moved.ok(), qPrintable(moved.ok() ? moved->trashPath : QString()));
        QCOMPARE(moved.error().message(),
                 QStringLiteral("Could not move Timebox to the Trash: the Trash folder cannot be made."));
        // The kind differs from notInstalled, so a caller can tell when offering to delete makes
        // sense.
        QCOMPARE(moved.error().kind(), AppRemoval::Error::Kind::trashFailed);
        QVERIFY(AppInstaller::isInstalled(QStringLiteral("Timebox")));
        // The file still blocks the trash here, so success shows that deleting does not go through
        // it.
        const auto deleted = AppRemoval::deletePermanently(QStringLiteral("Timebox"));
        QVERIFY(deleted.ok());
        QCOMPARE(deleted->message(), QStringLiteral("Deleted Timebox."));
        QVERIFY(!QFileInfo::exists(installRoot() + QStringLiteral("/Timebox.app")));
    }
};

QTEST_GUILESS_MAIN(TestAppRemoval)
#include "tst_appremoval.moc"
