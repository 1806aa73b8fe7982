/*
 * Checks an image provider that answers from the HTTP response cache. Three local addresses stand
 * for a stored picture, a stored body that is no image, and one that was not stored. The cache is
 * filled once, then each row requests an image by id and checks both the picture and the size
 * reported beside it.
 */
#include "ResponseCache.h"
#include "TestEnvironment.h"
#include "gui/catalog/CachedImageProvider.h"

#include <QImage>
#include <QTest>

#include <memory>

namespace {
const QUrl wide(u"http://127.0.0.1:9/screenshots/wide.png"_qs);
const QUrl broken(u"http://127.0.0.1:9/screenshots/broken.png"_qs);
const QUrl absent(u"http://127.0.0.1:9/screenshots/absent.png"_qs);
} // namespace

// "image://httpcache/<url>": what the response cache holds for an address, at the size a view asks
// for; a side of 0 follows the other one, as for Qt Quick's own images.
class TestCachedImageProvider : public QObject {
    Q_OBJECT

    std::unique_ptr<TestEnvironment> m_environment;
    // Built with the test object, before initTestCase fills the cache, so it has to find entries
    // that are stored later.
    CachedImageProvider m_provider;

private Q_SLOTS:
    void initTestCase() {
        m_environment = std::make_unique<TestEnvironment>();
        QVERIFY(storePictureInResponseCache(wide, QSize(400, 250), Qt::darkCyan));
        QVERIFY(storeInResponseCache(broken, QByteArrayLiteral("not an image")));
    }

    void sizes_data() {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QSize>("requested");
        QTest::addColumn<QSize>("expected");

        // As views pass it: percent-encoded, so that it stays one image id.
        const QString encoded = QString::fromLatin1(QUrl::toPercentEncoding(wide.toString()));
        QTest::newRow("nothing asked: its own size") << encoded << QSize() << QSize(400, 250);
        QTest::newRow("both sides 0: its own size") << encoded << QSize(0, 0) << QSize(400, 250);
        // The height is 200 × 250 / 400 = 125; the next row goes the other way, 50 × 400 / 250 =
        // 80.
        QTest::newRow("the width only: the height follows") << encoded << QSize(200, 0) << QSize(200, 125);
        QTest::newRow("the height only: the width follows") << encoded << QSize(0, 50) << QSize(80, 50);
        // The width would scale by 0.5 and the height by 0.8; the smaller factor wins, so nothing
        // sticks out of the box.
        QTest::newRow("a box: fits inside it") << encoded << QSize(200, 200) << QSize(200, 125);
        QTest::newRow("a larger width: as asked") << encoded << QSize(800, 0) << QSize(800, 500);
        // An id that is not encoded works too. The height comes to 62.5 and is rounded up to 63.
        QTest::newRow("the address as it is") << wide.toString() << QSize(100, 0) << QSize(100, 63);
    }
    void sizes() {
        QFETCH(QString, id);
        QFETCH(QSize, requested);
        QFETCH(QSize, expected);
        QSize reported;
        const QImage image = m_provider.requestImage(id, &reported, requested);
        QCOMPARE(image.size(), expected);
        QCOMPARE(reported, expected);
        // The picture is one flat colour, so scaling must leave its middle pixel as stored.
        QCOMPARE(image.pixelColor(image.width() / 2, image.height() / 2), QColor(Qt::darkCyan));
    }

    void nothingToShow_data() {
        QTest::addColumn<QUrl>("url");
        QTest::newRow("not in the cache") << absent;
        QTest::newRow("a body that is no image") << broken;
        QTest::newRow("a relative address") << QUrl(u"screenshots/wide.png"_qs);
    }
    void nothingToShow() {
        QFETCH(QUrl, url);
        // Starts at an impossible size, so the test notices if a failed request leaves it
        // unwritten.
        QSize reported(-2, -2);
        const QImage image = m_provider.requestImage(QString::fromLatin1(QUrl::toPercentEncoding(url.toString())),
                                                     &reported, QSize(200, 0));
        QVERIFY(image.isNull());
        QCOMPARE(reported, QSize(0, 0));
    }
};

QTEST_MAIN(TestCachedImageProvider)
#include "tst_cachedimageprovider.moc"
