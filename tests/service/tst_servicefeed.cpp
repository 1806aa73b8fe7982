// The client update feed of quorvane-service: an RSS item per release, newest first, whose
// enclosure carries a plain Ed25519 signature that the update key verifies.
#include "ServiceProcess.h"

#include <QTest>
#include <QXmlStreamReader>

#include <sodium.h>

namespace {
// One release as read from the feed. Fields that the feed leaves out keep their empty or zero
// defaults and then fail the comparisons in the tests; signature holds the decoded bytes, not the
// Base64 text.
struct FeedItem {
    QString version;
    QString shortVersion;
    QString description;
    QString url;
    qint64 length = 0;
    QByteArray signature;
};

// Elements are matched by this URI and not by their prefix, which a feed may choose freely.
const QString kNamespace = QStringLiteral("https://quorvane.com/xml-namespaces/update");

// Walks the XML once: each item element opens a new entry, and the elements after it fill the last
// entry, so the list keeps the feed's order.
QList<FeedItem> parseFeed(const QByteArray& xml) {
    QList<FeedItem> items;
    QXmlStreamReader reader(xml);
    while (!reader.atEnd()) {
        if (reader.readNext() != QXmlStreamReader::StartElement)
            continue;
        // Until the first item is seen, the channel's own elements, such as its description, are
        // skipped; items.last() would have no entry to return.
        if (reader.name() == u"item")
            items.append(FeedItem());
        else if (items.isEmpty())
            continue;
        else if (reader.name() == u"version" && reader.namespaceUri() == kNamespace)
            items.last().version = reader.readElementText();
        else if (reader.name() == u"shortVersionString" && reader.namespaceUri() == kNamespace)
            items.last().shortVersion = reader.readElementText();
        else if (reader.name() == u"description")
            items.last().description = reader.readElementText();
        else if (reader.name() == u"enclosure") {
            items.last().url = reader.attributes().value(QStringLiteral("url")).toString();
            items.last().length = reader.attributes().value(QStringLiteral("length")).toLongLong();
            items.last().signature =
                QByteArray::fromBase64(reader.attributes().value(kNamespace, QStringLiteral("edSignature")).toLatin1());
        }
    }
    // A parse error also ends the loop, and then even complete items are dropped, so a damaged
    // feed fails the tests' size checks.
    return reader.hasError() ? QList<FeedItem>() : items;
}

// The public key inside a minisign public key line: "Ed" + 8-byte id + 32-byte key.
QByteArray publicKey(const QString& line) {
    const QByteArray raw = QByteArray::fromBase64(line.toLatin1());
    // 2 + 8 + 32 gives the 42 bytes, and mid(10) leaves the 32 of the key. Any other line gives an
    // empty key, which verifies() refuses for its length.
    return raw.size() == 42 && raw.startsWith("Ed") ? raw.mid(10) : QByteArray();
}

bool verifies(const QByteArray& data, const QByteArray& signature, const QByteArray& key) {
    // The lengths must be checked first, because libsodium gets bare pointers and reads a fixed 64
    // bytes of signature and 32 of key.
    return signature.size() == crypto_sign_BYTES && key.size() == crypto_sign_PUBLICKEYBYTES &&
           crypto_sign_verify_detached(reinterpret_cast<const unsigned char*>(signature.constData()),
                                       reinterpret_cast<const unsigned char*>(data.constData()),
                                       static_cast<unsigned long long>(data.size()),
                                       reinterpret_cast<const unsigned char*>(key.constData())) == 0;
}
} // namespace

// The tests share one service and build on each other in the order they are declared: the first
// expects a feed with a single release, the second publishes another and expects two.
class TestServiceFeed : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() {
        // sodium_init() returns 1 when the library is already initialised, so only a negative
        // value is a failure.
        QVERIFY(sodium_init() >= 0);
        QVERIFY2(m_service.start(), qPrintable(m_service.errorString()));
    }

    // Has to run before anything is published, as it expects exactly one item.
    void feedStartsWithTheFirstRelease() {
        const auto reply = m_service.get(m_service.updateFeedUrl().toString());
        QCOMPARE(reply.status, 200);
        const auto items = parseFeed(reply.body);
        QCOMPARE(items.size(), 1);
        QCOMPARE(items.first().shortVersion, QStringLiteral("1.0.0"));
        QCOMPARE(items.first().version, QStringLiteral("1"));
        checkEnclosure(items.first());
    }

    void publishedReleaseComesFirstAndVerifies() {
        // The notes contain "&" and angle brackets on purpose: they must come back unchanged,
        // which needs correct escaping in the feed.
        QVERIFY2(m_service.publishClientVersion(QStringLiteral("1.1.0"), QStringLiteral("2"),
                                                QStringLiteral("Faster installs & <fewer> steps.")),
                 qPrintable(m_service.errorString()));
        const auto items = parseFeed(m_service.get(m_service.updateFeedUrl().toString()).body);
        QCOMPARE(items.size(), 2);
        QCOMPARE(items.first().shortVersion, QStringLiteral("1.1.0"));
        QCOMPARE(items.first().version, QStringLiteral("2"));
        QCOMPARE(items.first().description, QStringLiteral("Faster installs & <fewer> steps."));
        // The older release stays in the feed, behind the new one.
        QCOMPARE(items.last().version, QStringLiteral("1"));
        checkEnclosure(items.first());

        // The publisher key must not verify what the update key signed.
        const QByteArray file = m_service.get(items.first().url).body;
        QVERIFY(!verifies(file, items.first().signature, publicKey(m_service.publisherKey())));
        // A version with a space and a word in it must be refused.
        QVERIFY(!m_service.publishClientVersion(QStringLiteral("1.2 beta"), QStringLiteral("3")));
    }

private:
    // Downloads the enclosure and checks it against its feed entry. A failed check returns only
    // from this helper: the test is marked as failed, but its remaining lines still run.
    void checkEnclosure(const FeedItem& item) {
        QVERIFY(item.url.startsWith(m_service.baseUrl().toString()));
        const auto file = m_service.get(item.url);
        QCOMPARE(file.status, 200);
        QCOMPARE(file.body.size(), item.length);
        QVERIFY(verifies(file.body, item.signature, publicKey(m_service.updateKey())));
        QByteArray tampered = file.body;
        // Flips the lowest bit of the middle byte. The length stays the same, so only the
        // signature can give the change away.
        tampered[tampered.size() / 2] = static_cast<char>(tampered[tampered.size() / 2] ^ 1);
        QVERIFY(!verifies(tampered, item.signature, publicKey(m_service.updateKey())));
    }

    ServiceProcess m_service;
};

QTEST_GUILESS_MAIN(TestServiceFeed)
#include "tst_servicefeed.moc"
