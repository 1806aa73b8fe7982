#include "TestEnvironment.h"
#include "TrickleHttpServer.h"
#include "gui/catalog/HttpImageCache.h"
#include "gui/catalog/NetworkFactory.h"
#include "net/Network.h"

#include <QBuffer>
#include <QImage>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>

#include <memory>

Q_IMPORT_QML_PLUGIN(QuorvanePlugin)

using namespace std::chrono_literals;

namespace {
QByteArray png(const QSize& size) {
    QImage image(size, QImage::Format_ARGB32);
    image.fill(Qt::darkCyan);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

QByteArray pngHead(qint64 length) {
    return TrickleHttpServer::head("image/png", length);
}
} // namespace

// Every picture the window shows goes through one bounded loader (the engine's network access):
// hosts that never end an answer, announce a huge one, trickle, or sit at the sign-in listener
// cost a bounded amount and end in the placeholder; a failed picture is asked for again, wherever
// it is shown, at the next retry round, and not before.
class TestImageLoading : public QObject {
    Q_OBJECT

    std::unique_ptr<TestEnvironment> m_environment;
    NetworkFactory m_factory;
    std::unique_ptr<QQmlEngine> m_engine;
    std::unique_ptr<QQmlComponent> m_component;

    std::unique_ptr<QQuickItem> image(const QUrl& address, int side = 64) {
        QObject* made = m_component->createWithInitialProperties(
            {{QStringLiteral("address"), address}, {QStringLiteral("shownSize"), QSize(side, side)}});
        return std::unique_ptr<QQuickItem>(qobject_cast<QQuickItem*>(made));
    }
    // Image.Status: Null 0, Ready 1, Loading 2, Error 3.
    static int status(const QQuickItem& item) { return item.property("status").toInt(); }
    HttpImageCache* images() {
        return m_engine->singletonInstance<HttpImageCache*>(qmlTypeId("Quorvane", 1, 0, "HttpImageCache"));
    }

private Q_SLOTS:
    void initTestCase() {
        m_environment = std::make_unique<TestEnvironment>();
        m_engine = std::make_unique<QQmlEngine>();
        m_engine->addImportPath(QStringLiteral("qrc:/"));
        m_engine->setNetworkAccessManagerFactory(&m_factory);
        m_component = std::make_unique<QQmlComponent>(m_engine.get());
        m_component->setData("import QtQuick\nimport Quorvane\nRemoteImage {}\n", QUrl());
        QVERIFY2(m_component->isReady(), qPrintable(m_component->errorString()));
        QVERIFY(images());
    }

    void hostileHosts_data() {
        QTest::addColumn<QByteArray>("head");
        QTest::addColumn<qint64>("piece"); // every 10 ms
        QTest::addColumn<int>("withinSeconds");
        QTest::newRow("never ends, at full speed") << pngHead(-1) << qint64(256 * 1024) << 20;
        QTest::newRow("announces 8 GiB") << pngHead(qint64(8) << 30) << qint64(256 * 1024) << 20;
        QTest::newRow("one byte at a time, for ever") << pngHead(-1) << qint64(1) << 45;
    }
    void hostileHosts() {
        QFETCH(QByteArray, head);
        QFETCH(qint64, piece);
        QFETCH(int, withinSeconds);
        TrickleHttpServer host;
        host.piece = piece;
        host.interval = 10ms;
        host.respond = [head](const ScriptedHttpServer::Request&) {
            return TrickleHttpServer::Answer{head, png(QSize(8, 8)), true};
        };
        QVERIFY(host.listen());
        const auto icon = image(host.url(QStringLiteral("/icon.png")));
        QVERIFY(icon);
        QTRY_COMPARE_WITH_TIMEOUT(status(*icon), 3, withinSeconds * 1000);
        QTRY_COMPARE(host.closedByClient, 1);
        // The bound, and what the system's socket buffers held on the way.
        QVERIFY2(host.bytesSent < Network::imageLimits.mostBytes + qint64{24} * 1024 * 1024,
                 qPrintable(QString::number(host.bytesSent)));
    }

    // A view that goes (or changes its picture) while its picture still loads: the endless answer is
    // not left running with nobody reading it.
    void aPictureNoOneWaitsForEnds() {
        TrickleHttpServer host;
        host.piece = qint64{64} * 1024;
        host.interval = 10ms;
        host.respond = [](const ScriptedHttpServer::Request&) {
            return TrickleHttpServer::Answer{pngHead(-1), {}, true};
        };
        QVERIFY(host.listen());
        auto icon = image(host.url(QStringLiteral("/icon.png")));
        QTRY_VERIFY(host.bytesSent > 0);
        icon.reset();
        QTRY_COMPARE_WITH_TIMEOUT(host.closedByClient, 1, 5000);
    }

    void refusedAddressesAreNeverAsked_data() {
        QTest::addColumn<QString>("address");
        QTest::newRow("the sign-in listener")
            << QStringLiteral("http://127.0.0.1:8745/oauth/macos/callback?error=access_denied");
        QTest::newRow("the sign-in listener by name") << QStringLiteral("http://localhost:8745/?error=access_denied");
    }
    void refusedAddressesAreNeverAsked() {
        QFETCH(QString, address);
        TrickleHttpServer listener;
        if (!listener.listen(Network::signInListenerPort))
            QSKIP("port 8745 is taken on this machine");
        const auto banner = image(QUrl(address));
        QTRY_COMPARE(status(*banner), 3);
        QTest::qWait(50);
        QCOMPARE(listener.requests.size(), 0);
    }

    // Decoded at the size shown, not at the picture's own.
    void decodedAtTheShownSize() {
        TrickleHttpServer host;
        const QByteArray picture = png(QSize(1024, 1024));
        host.piece = picture.size();
        host.interval = 1ms;
        host.respond = [picture](const ScriptedHttpServer::Request&) {
            return TrickleHttpServer::Answer{pngHead(picture.size()), picture, false};
        };
        QVERIFY(host.listen());
        const auto icon = image(host.url(QStringLiteral("/large.png")), 96);
        QTRY_COMPARE(status(*icon), 1);
        QCOMPARE(icon->implicitWidth(), 96.0);
        QCOMPARE(icon->implicitHeight(), 96.0);
    }

    // Three views of two addresses fail; views made meanwhile ask for nothing; at the retry round
    // every one of them asks again and shows its picture.
    void everyFailedPictureIsAskedForAgain() {
        TrickleHttpServer host;
        bool failing = true;
        const QByteArray picture = png(QSize(16, 16));
        host.piece = qint64{64} * 1024;
        host.interval = 1ms;
        host.respond = [&failing, picture](const ScriptedHttpServer::Request&) {
            if (failing)
                return TrickleHttpServer::Answer{"HTTP/1.1 503 Busy\r\nContent-Length: 0", {}, false};
            return TrickleHttpServer::Answer{pngHead(picture.size()), picture, false};
        };
        QVERIFY(host.listen());
        const QUrl shared = host.url(QStringLiteral("/shared.png"));
        const QUrl own = host.url(QStringLiteral("/own.png"));
        std::vector<std::unique_ptr<QQuickItem>> views;
        views.push_back(image(shared));
        views.push_back(image(shared, 32));
        views.push_back(image(own));
        for (const auto& view : views)
            QTRY_COMPARE(status(*view), 3);
        const qsizetype asked = host.requests.size();
        views.push_back(image(shared));
        QTest::qWait(100);
        QCOMPARE(host.requests.size(), asked);
        QCOMPARE(status(*views.back()), 0);

        failing = false;
        images()->retryFailed();
        for (const auto& view : views)
            QTRY_COMPARE(status(*view), 1);
    }
};

QTEST_MAIN(TestImageLoading)
#include "tst_imageloading.moc"
