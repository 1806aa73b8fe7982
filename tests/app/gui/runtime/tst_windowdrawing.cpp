/*
 * Paints gradient tiles into off-screen images and checks single pixels, then checks the renderer
 * decision against a made-up device folder. A tile test sets size, radius and colours, passes the
 * tile to render() and compares pixels through near() or by lightness. The renderer test fills a
 * temporary folder with empty files and sets one environment variable, so its answer does not
 * depend on the machine it runs on.
 */
#include "gui/catalog/GradientTile.h"
#include "gui/runtime/RendererChoice.h"

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>

// How the window draws: the painted gradient tiles of icons and cards, and the renderer chosen for
// a machine with or without a graphics processor.
class TestWindowDrawing : public QObject {
    Q_OBJECT

    static QImage render(GradientTile& tile) {
        // The image takes the tile's own size, so a test must call setSize() first; a size of zero
        // gives a null image that cannot be painted on.
        QImage image(int(tile.width()), int(tile.height()), QImage::Format_ARGB32_Premultiplied);
        // A new QImage holds uninitialised memory. Without this fill the checks for alpha 0 would
        // read whatever was there.
        image.fill(Qt::transparent);
        QPainter painter(&image);
        tile.paint(&painter);
        return image;
    }

    // Each channel is compared alone, alpha included, so a clear pixel does not pass for an opaque
    // one of the same colour. With the default tolerance 0x80 accepts 0x74 to 0x8c.
    static bool near(QColor actual, QColor expected, int tolerance = 12) {
        return qAbs(actual.red() - expected.red()) <= tolerance &&
               qAbs(actual.green() - expected.green()) <= tolerance &&
               qAbs(actual.blue() - expected.blue()) <= tolerance &&
               qAbs(actual.alpha() - expected.alpha()) <= tolerance;
    }

private Q_SLOTS:
    void tileRunsFromTopLeadingToBottomTrailing() {
        GradientTile tile;
        tile.setSize({100, 100});
        tile.setRadius(22);
        tile.setContinuousCorners(true);
        tile.setColors({QColor(0xff, 0, 0), QColor(0, 0, 0xff)});
        const QImage image = render(tile);

        // Outside the rounded corners: nothing.
        QCOMPARE(image.pixelColor(0, 0).alpha(), 0);
        QCOMPARE(image.pixelColor(99, 99).alpha(), 0);
        // Along the diagonal from the first colour to the last; the middle is halfway.
        QVERIFY2(near(image.pixelColor(20, 20), QColor(0xcc, 0, 0x33), 24),
                 qPrintable(image.pixelColor(20, 20).name()));
        QVERIFY2(near(image.pixelColor(50, 50), QColor(0x80, 0, 0x80)), qPrintable(image.pixelColor(50, 50).name()));
        // At 80 of 100 a fifth of the red is left: 255 × 0.2 = 51 = 0x33, and blue has reached 204
        // = 0xcc. The point at 20 is the mirror image.
        QVERIFY2(near(image.pixelColor(80, 80), QColor(0x33, 0, 0xcc), 24),
                 qPrintable(image.pixelColor(80, 80).name()));
        // The other diagonal lies on one line of equal colour.
        QVERIFY(near(image.pixelColor(80, 20), image.pixelColor(20, 80), 4));
    }

    void tileColors_data() {
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QColor>("centre");
        QTest::newRow("one colour fills") << QStringList{u"#336699"_qs} << QColor(0x33, 0x66, 0x99);
        QTest::newRow("an unreadable name is left out")
            << QStringList{u"no colour"_qs, u"#336699"_qs} << QColor(0x33, 0x66, 0x99);
        QTest::newRow("none leaves the tile clear") << QStringList{} << QColor(Qt::transparent);
        // Halfway from black to white is 0x80 grey; if the red in the middle counted, the centre
        // would be red.
        QTest::newRow("only the first and the last count")
            << QStringList{u"#000000"_qs, u"#ff0000"_qs, u"#ffffff"_qs} << QColor(0x80, 0x80, 0x80);
    }

    void tileColors() {
        QFETCH(QStringList, names);
        QFETCH(QColor, centre);
        GradientTile tile;
        tile.setSize({64, 64});
        tile.setRadius(14);
        tile.setColorNames(names);
        // The centre lies clear of the rounded corners and halfway along the gradient, so it shows
        // the mean of the two end colours.
        const QColor actual = render(tile).pixelColor(32, 32);
        QVERIFY2(near(actual, centre), qPrintable(actual.name(QColor::HexArgb)));
    }

    void tileStrokeLiesInsideTheEdge() {
        GradientTile tile;
        tile.setSize({64, 64});
        tile.setRadius(14);
        tile.setColors({QColor(Qt::black)});
        // White on black keeps the two far apart in lightness, so a half-blended pixel fails both
        // limits below.
        tile.setStrokeColor(Qt::white);
        const QImage image = render(tile);
        // The hairline is the outermost pixel of a straight edge; the next one in is the fill.
        QVERIFY2(image.pixelColor(32, 0).lightness() > 200, qPrintable(image.pixelColor(32, 0).name()));
        QVERIFY2(image.pixelColor(32, 2).lightness() < 20, qPrintable(image.pixelColor(32, 2).name()));
    }

    void renderer_data() {
        QTest::addColumn<QStringList>("devices");
        QTest::addColumn<QByteArray>("forceSoftware");
        QTest::addColumn<bool>("lacksProcessor");
        QTest::newRow("no devices at all") << QStringList{} << QByteArray() << true;
        QTest::newRow("a render node") << QStringList{u"dri/card0"_qs, u"dri/renderD128"_qs} << QByteArray() << false;
        // A card node alone is not enough; the case above differs from this one by its render
        // node.
        QTest::newRow("a display controller without rendering") << QStringList{u"dri/card0"_qs} << QByteArray() << true;
        QTest::newRow("NVIDIA's driver") << QStringList{u"nvidiactl"_qs, u"nvidia0"_qs} << QByteArray() << false;
        // The variable outweighs a render node that is present, while "0" in the next row leaves
        // the node in charge.
        QTest::newRow("emulation asked for") << QStringList{u"dri/renderD128"_qs} << QByteArray("1") << true;
        QTest::newRow("emulation switched off") << QStringList{u"dri/renderD128"_qs} << QByteArray("0") << false;
    }

    void renderer() {
        QFETCH(QStringList, devices);
        QFETCH(QByteArray, forceSoftware);
        QFETCH(bool, lacksProcessor);
        QTemporaryDir dev;
        QVERIFY(dev.isValid());
        for (const QString& device : devices) {
            // A name such as dri/card0 needs its folder first. For nvidia0 the path is ".", which
            // already exists.
            QVERIFY(QDir(dev.path()).mkpath(QFileInfo(device).path()));
            QFile file(dev.filePath(device));
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        // An empty column means unset, so a value inherited from the calling shell cannot change
        // the result.
        if (forceSoftware.isEmpty())
            qunsetenv("LIBGL_ALWAYS_SOFTWARE");
        else
            qputenv("LIBGL_ALWAYS_SOFTWARE", forceSoftware);
        QCOMPARE(RendererChoice::lacksGraphicsProcessor(dev.path()), lacksProcessor);
        qunsetenv("LIBGL_ALWAYS_SOFTWARE");
    }
};

QTEST_MAIN(TestWindowDrawing)
#include "tst_windowdrawing.moc"
