/*
 * Checks how a saved frame and a list of screens become a start frame, and how frame and sidebar
 * travel through QSettings. The table rows call the static rule with made-up screens, so they do
 * not depend on the machine's display; the last test shows a real window instead. The test
 * environment is set up before the first test, and the settings are emptied before every row, so
 * no row sees what another one stored.
 */
#include "TestEnvironment.h"
#include "gui/runtime/WindowPlacement.h"

#include <QSettings>
#include <QTest>
#include <QWindow>

#include <memory>

// Where the window comes back on the next start: the last run's frame when it still shows on a
// screen, otherwise centred; the sidebar as it was left.
class TestWindowPlacement : public QObject {
    Q_OBJECT

    std::unique_ptr<TestEnvironment> m_environment;

private Q_SLOTS:
    void initTestCase() { m_environment = std::make_unique<TestEnvironment>(); }
    void init() { QSettings().clear(); }

    void restoredFrame_data() {
        QTest::addColumn<QRect>("saved");
        QTest::addColumn<QList<QRect>>("screens");
        QTest::addColumn<QRect>("expected");

        const QRect laptop(0, 0, 1920, 1040);
        const QRect right(1920, 0, 2560, 1400);
        const QRect small(0, 0, 1366, 728);
        // Centring halves the spare room: (1920 - 1180) / 2 = 370 and (1040 - 760) / 2 = 140.
        QTest::newRow("first start: the preferred size, centred")
            << QRect() << QList{laptop} << QRect(370, 140, 1180, 760);
        QTest::newRow("where it was") << QRect(100, 80, 1300, 800) << QList{laptop} << QRect(100, 80, 1300, 800);
        QTest::newRow("partly off the right edge, its top still graspable")
            << QRect(1700, 80, 1300, 800) << QList{laptop} << QRect(1700, 80, 1300, 800);
        // Only 1920 - 1880 = 40 pixels of width would show, against 220 in the row above. The
        // saved size is kept and just the position is computed anew.
        QTest::newRow("a sliver left on screen: centred")
            << QRect(1880, 80, 1300, 800) << QList{laptop} << QRect(310, 120, 1300, 800);
        QTest::newRow("far off to the right: centred")
            << QRect(5000, 80, 1300, 800) << QList{laptop} << QRect(310, 120, 1300, 800);
        QTest::newRow("title above the screen: centred")
            << QRect(100, -300, 1300, 800) << QList{laptop} << QRect(310, 120, 1300, 800);
        QTest::newRow("below the screen: centred")
            << QRect(100, 1020, 1300, 800) << QList{laptop} << QRect(310, 120, 1300, 800);
        QTest::newRow("on the second screen")
            << QRect(2200, 100, 1400, 900) << QList{laptop, right} << QRect(2200, 100, 1400, 900);
        QTest::newRow("the second screen gone: centred on the first")
            << QRect(2200, 100, 1400, 900) << QList{laptop} << QRect(260, 70, 1400, 900);
        QTest::newRow("larger than its screen: as large as the screen")
            << QRect(0, 0, 2560, 1440) << QList{small} << QRect(0, 0, 1366, 728);
        QTest::newRow("off screen and larger than it: the screen's size, centred")
            << QRect(-4000, 0, 2560, 1440) << QList{small} << QRect(0, 0, 1366, 728);
        // Width and height are raised to the minimum of 980 x 640 while the corner stays at 10,
        // 10.
        QTest::newRow("smaller than the smallest window")
            << QRect(10, 10, 400, 300) << QList{laptop} << QRect(10, 10, 980, 640);
    }
    void restoredFrame() {
        QFETCH(QRect, saved);
        QFETCH(QList<QRect>, screens);
        QFETCH(QRect, expected);
        QCOMPARE(WindowPlacement::restoredFrame(saved, screens, QSize(1180, 760), QSize(980, 640)), expected);
    }

    // A real window's frame and the sidebar, through the settings, into the next start.
    void frameAndSidebarComeBack() {
        QWindow window;
        {
            // This object is gone before the next one is built, so the next can know frame and
            // sidebar only from the settings.
            WindowPlacement placement(true);
            QVERIFY(placement.sidebarVisible());
            placement.follow(window);
            window.setGeometry(40, 30, 700, 500);
            window.show();
            QVERIFY(QTest::qWaitForWindowExposed(&window));
            window.setGeometry(60, 50, 640, 480);
            placement.setSidebarVisible(false);
        }
        WindowPlacement next(true);
        QVERIFY(!next.sidebarVisible());
        // The later geometry wins over the first, and it differs from the preferred 500 x 400, so
        // a fallback to a first start would show.
        QCOMPARE(next.startFrame(QSize(500, 400), QSize(300, 200)), QRect(60, 50, 640, 480));

        // A picture of the window starts as a first start and changes nothing.
        WindowPlacement picture(false);
        QVERIFY(picture.sidebarVisible());
        picture.setSidebarVisible(true);
        QCOMPARE(QSettings().value(QString::fromUtf16(WindowPlacement::sidebarKey)).toBool(), false);
        // Only the size is compared, since a centred position depends on the screen the test runs
        // on.
        QCOMPARE(picture.startFrame(QSize(500, 400), QSize(300, 200)).size(), QSize(500, 400));
    }
};

QTEST_MAIN(TestWindowPlacement)
#include "tst_windowplacement.moc"
