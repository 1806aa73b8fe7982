/*
 * Has the program render its window to an image file, then checks the image's size, background and
 * content.
 */
#include "ClientProcess.h"
#include "TestEnvironment.h"

#include <QImage>
#include <QTest>

class TestScreenshot : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void rendersTheWindow() {
        TestEnvironment environment;
        const QString path = environment.path() + QStringLiteral("/window.png");
        QProcessEnvironment variables = QProcessEnvironment::systemEnvironment();
        // The offscreen platform lets the child process draw a window without a display.
        variables.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        const ClientProcess::Run run = ClientProcess::run({QStringLiteral("--screenshot"), path}, variables);
        QVERIFY2(run.status == 0, qPrintable(run.err));
        QVERIFY(run.out.contains(path));

        const QImage image(path);
        QVERIFY(!image.isNull());
        QCOMPARE(image.size(), QSize(1180, 760));
        // The theme background (0.09, 0.10, 0.12) fills the empty part of the window: above the bell.
        const QColor corner = image.pixelColor(image.width() - 4, 4);
        // Each channel is the fraction times 255, rounded: 22.95 gives 23, 25.5 gives 26 and 30.6
        // gives 31.
        QCOMPARE(corner.red(), 23);
        QCOMPARE(corner.green(), 26);
        QCOMPARE(corner.blue(), 31);
        // And something is drawn on it.
        int painted = 0;
        // Sampling each eighth pixel both ways gives 148 by 95 points, 14060 in all; more than 100
        // must differ from the background.
        for (int y = 0; y < image.height(); y += 8) {
            for (int x = 0; x < image.width(); x += 8)
                painted += image.pixelColor(x, y) != corner;
        }
        QVERIFY(painted > 100);
    }
};

QTEST_GUILESS_MAIN(TestScreenshot)
#include "tst_screenshot.moc"
