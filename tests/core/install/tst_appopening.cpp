// Opening an installed app: the program its Info.plist names starts, detached.
#include "InstallFixture.h"

#include "install/AppInstaller.h"

#include <QFile>
#include <QFileInfo>

#include <filesystem>

namespace fs = std::filesystem;

// The tests share one install of the demo app. Qt Test runs the slots in the order they are
// declared, so the test that strips and deletes the app's program has to stay last.
class TestAppOpening : public QObject {
    Q_OBJECT

    InstallFixture m_fixture;
    // Full path of the installed bundle, set once in initTestCase; openInstalled must return this
    // same path.
    QString m_bundle;

private Q_SLOTS:
    void initTestCase() {
        QVERIFY2(m_fixture.start(), qPrintable(m_fixture.service.errorString()));
        // A failed check here makes Qt Test skip the tests below, which all count on the service
        // and its install root.
        const auto outcome = m_fixture.install(QStringLiteral("focus-flow"));
        QVERIFY2(outcome.result.ok(), messageOf(outcome.result));
        m_bundle = outcome.result.value();
    }

    void startsTheBundlesProgram() {
        // A log left by an earlier start would satisfy the size check below at once, without this
        // start having worked.
        QFile::remove(m_fixture.launchLog());
        const auto opened = AppInstaller::openInstalled(QStringLiteral("Focus Flow"));
        QVERIFY2(opened.ok(), messageOf(opened));
        QCOMPARE(opened.value(), m_bundle);
        // The demo app writes one line to the launch log and exits.
        QTRY_VERIFY_WITH_TIMEOUT(QFileInfo(m_fixture.launchLog()).size() > 0, 10000);
        QFile log(m_fixture.launchLog());
        QVERIFY(log.open(QIODevice::ReadOnly));
        QVERIFY2(log.readAll().contains("focus-flow"), "the launch log names another app");
    }

    void notInstalled_data() {
        QTest::addColumn<QString>("name");
        QTest::newRow("unknown") << QStringLiteral("Nope");
        // The name must match the bundle letter for letter.
        QTest::newRow("letter case differs") << QStringLiteral("focus flow");
        QTest::newRow("a path") << QStringLiteral("../Quorvane/Focus Flow");
    }

    void notInstalled() {
        QFETCH(QString, name);
        const auto opened = AppInstaller::openInstalled(name);
        QVERIFY(!opened.ok());
        QCOMPARE(opened.error().message(),
                 QStringLiteral("Install failed: ") + name + QStringLiteral(".app is not installed."));
    }

    void programMissingOrNotRunnable() {
        const QString program = m_bundle + QStringLiteral("/Contents/MacOS/FocusFlow");
        QVERIFY(QFileInfo(program).isFile());
        // Mode 0644 keeps the file but drops its execute bits, so the bundle is still found and
        // the failure comes from the launch.
        fs::permissions(program.toStdString(), static_cast<fs::perms>(0644));
        auto opened = AppInstaller::openInstalled(QStringLiteral("Focus Flow"));
        QVERIFY(!opened.ok());
        QCOMPARE(opened.error().kind(), AppInstallError::Kind::launchFailed);
        QVERIFY(opened.error().message().startsWith(QStringLiteral("Could not open: ")));

        // With the file gone the error names the missing program instead.
        QVERIFY(QFile::remove(program));
        opened = AppInstaller::openInstalled(QStringLiteral("Focus Flow"));
        QVERIFY(!opened.ok());
        QCOMPARE(opened.error().message(), QStringLiteral("Could not open: Focus Flow.app has no program to start."));
    }
};

QTEST_GUILESS_MAIN(TestAppOpening)
#include "tst_appopening.moc"
