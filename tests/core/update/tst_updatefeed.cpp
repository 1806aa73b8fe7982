/*
 * Checks the steps that decide whether an offered release is accepted: ordering builds, reading
 * the feed, verifying a signature and judging the feed's address. feed() and item() assemble RSS
 * documents in memory, and the addresses in them are only parsed and resolved, so no network is
 * needed. The reader tests rest on one distinction: an item that breaks a rule is left out of the
 * list, while a document that can't be read as a feed gives the feedUnreadable error.
 */
#include "BuildVersion.h"
#include "update/UpdateFeedReader.h"
#include "update/UpdateSettings.h"
#include "update/UpdateSignature.h"

#include <QTest>

#include <sodium.h>

namespace {
// The base for relative enclosures: "Quorvane.zip" resolves beside appcast.xml, in /client/.
const QUrl feedURL(QStringLiteral("https://updates.quorvane.test/client/appcast.xml"));

QByteArray feed(const QByteArray& items) {
    return "<?xml version=\"1.0\"?>\n<rss version=\"2.0\" "
           "xmlns:quorvane=\"https://quorvane.com/xml-namespaces/update\">"
           "<channel><title>Quorvane</title>" +
           items + "</channel></rss>";
}

// The default signature has the 64 bytes of an Ed25519 signature but signs nothing; the reader
// checks its form, and verifying is a separate step. Arguments go in unescaped, so they must
// already be valid XML text.
QByteArray item(const QByteArray& build, const QByteArray& display, const QByteArray& url = "Quorvane.zip",
                const QByteArray& signature = QByteArray(64, 'S').toBase64()) {
    return "<item><title>Version " + display + "</title><quorvane:version>" + build +
           "</quorvane:version><quorvane:shortVersionString>" + display +
           "</quorvane:shortVersionString><description>Notes &amp; fixes</description><enclosure url=\"" + url +
           "\" length=\"12\" type=\"application/zip\" quorvane:edSignature=\"" + signature + "\"/></item>";
}
} // namespace

class TestUpdateFeed : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void buildOrder_data() {
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::addColumn<int>("order");
        // Compared as text, "10" would sort before "9".
        QTest::newRow("numbers, not text") << u"10"_qs << u"9"_qs << 1;
        QTest::newRow("same") << u"118"_qs << u"118"_qs << 0;
        QTest::newRow("missing part is zero") << u"1.0"_qs << u"1"_qs << 0;
        QTest::newRow("dotted") << u"1.2.10"_qs << u"1.2.9"_qs << 1;
        // The suffix puts 2-beta below the plain release, even though 2 and 2.0 count as equal.
        QTest::newRow("release after beta") << u"2-beta"_qs << u"2.0"_qs << -1;
        QTest::newRow("older") << u"1"_qs << u"2"_qs << -1;
    }

    void buildOrder() {
        QFETCH(QString, a);
        QFETCH(QString, b);
        QFETCH(int, order);
        QCOMPARE(BuildVersion::compare(a, b), order);
        // Swapping the arguments must negate the result, so the order can't depend on which build
        // comes first.
        QCOMPARE(BuildVersion::compare(b, a), -order);
    }

    void readsReleases() {
        const auto items = UpdateFeedReader::read(
            feed(item("2", "1.1") + item("3", "1.2", "https://cdn.quorvane.test/Quorvane-1.2.zip")), feedURL);
        QVERIFY(items);
        QCOMPARE(items->size(), 2);
        QCOMPARE(items->at(0).version, u"2"_qs);
        QCOMPARE(items->at(0).shortVersionString, u"1.1"_qs);
        QCOMPARE(items->at(0).releaseNotes, u"Notes & fixes"_qs);
        QCOMPARE(items->at(0).enclosureURL, QUrl(u"https://updates.quorvane.test/client/Quorvane.zip"_qs));
        QCOMPARE(items->at(0).enclosureLength, 12);
        // The reader hands over the decoded bytes, not the base64 text.
        QCOMPARE(items->at(0).edSignature, QByteArray(64, 'S'));
        QCOMPARE(items->at(1).enclosureURL, QUrl(u"https://cdn.quorvane.test/Quorvane-1.2.zip"_qs));
        // Builds 2 and 3 are both newer than 1, and the higher one wins. For build 3 an equal
        // build is no update, so the next line expects nothing.
        QCOMPARE(UpdateFeedReader::newestUpdate(*items, u"1"_qs)->version, u"3"_qs);
        QCOMPARE(UpdateFeedReader::newestUpdate(*items, u"3"_qs), std::nullopt);
    }

    void skipsReleasesThatCannotBeChecked() {
        // In turn: no build, a signature whose eight base64 characters hold at most six bytes
        // instead of 64, a file address, and one sound item. The first three are dropped without
        // spoiling the last.
        const auto items = UpdateFeedReader::read(feed(item("", "1.1") + item("4", "1.4", "Quorvane.zip", "c2hvcnQ=") +
                                                       item("5", "1.5", "file:///etc/passwd") + item("6", "1.6")),
                                                  feedURL);
        QVERIFY(items);
        QCOMPARE(items->size(), 1);
        QCOMPARE(items->first().version, u"6"_qs);
    }

    void enclosureAddresses_data() {
        QTest::addColumn<QByteArray>("url");
        QTest::addColumn<bool>("kept");
        QTest::newRow("relative to an https feed") << QByteArray("Quorvane.zip") << true;
        QTest::newRow("https elsewhere") << QByteArray("https://cdn.quorvane.test/Quorvane.zip") << true;
        // Plain http is accepted only for the machine itself, where the download doesn't cross a
        // network.
        QTest::newRow("loopback http") << QByteArray("http://127.0.0.1:8080/Quorvane.zip") << true;
        QTest::newRow("ipv6 loopback http") << QByteArray("http://[::1]/Quorvane.zip") << true;
        QTest::newRow("plain http elsewhere") << QByteArray("http://cdn.quorvane.test/Quorvane.zip") << false;
        QTest::newRow("ftp") << QByteArray("ftp://cdn.quorvane.test/Quorvane.zip") << false;
        QTest::newRow("file") << QByteArray("file:///tmp/Quorvane.zip") << false;
    }

    void enclosureAddresses() {
        QFETCH(QByteArray, url);
        QFETCH(bool, kept);
        const auto items = UpdateFeedReader::read(feed(item("2", "1.1", url)), feedURL);
        QVERIFY(items);
        // A refused address leaves a readable feed with an empty list, not an error.
        QCOMPARE(items->size(), kept ? 1 : 0);
    }

    void releaseNotesAreCut_data() {
        QTest::addColumn<QString>("notes");
        QTest::addColumn<QString>("shown");
        // The bound counts UTF-16 units, as QString::size() does, so a character outside the basic
        // plane takes two.
        const qsizetype most = UpdateFeedReader::maximumNotesLength;
        QTest::newRow("at the bound") << QString(most, u'n') << QString(most, u'n');
        // The ellipsis takes one unit itself, so most - 1 letters remain and the result is exactly
        // at the bound.
        QTest::newRow("one past") << QString(most + 1, u'n') << QString(most - 1, u'n') + u'…';
        QTest::newRow("far past") << QString(1'000'000, u'n') << QString(most - 1, u'n') + u'…';
        // A character outside the basic plane is not split in two.
        QTest::newRow("pair at the cut") << QString(most - 2, u'n') + u"😀😀😀"_qs << QString(most - 2, u'n') + u'…';
    }

    void releaseNotesAreCut() {
        QFETCH(QString, notes);
        QFETCH(QString, shown);
        // The searched text must match the escaped notes in item() exactly; otherwise nothing is
        // replaced and the row tests the default notes.
        const QByteArray withNotes = item("2", "1.1").replace("Notes &amp; fixes", notes.toHtmlEscaped().toUtf8());
        const auto items = UpdateFeedReader::read(feed(withNotes), feedURL);
        QVERIFY(items);
        QCOMPARE(items->first().releaseNotes, shown);
        // The pair row ends one unit under the bound: most - 2 letters and the ellipsis, since
        // half a pair can't fill the gap.
        QVERIFY(items->first().releaseNotes.size() <= UpdateFeedReader::maximumNotesLength);
    }

    void unreadableDocuments_data() {
        QTest::addColumn<QByteArray>("document");
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("HTML") << QByteArray("<html><body>Not here</body></html>");
        QTest::newRow("JSON") << QByteArray("{\"apps\":[]}");
        // The first 200 bytes end inside the item, with its elements still open.
        QTest::newRow("cut short") << feed(item("2", "1.1")).left(200);
        QTest::newRow("no channel") << QByteArray("<rss version=\"2.0\"></rss>");
        // Well-formed, with a good item; the comment's padding alone reaches the limit, so only
        // the length can be the reason for refusal.
        QTest::newRow("longer than allowed")
            << feed(item("2", "1.1") + "<!--" + QByteArray(UpdateFeedReader::maximumBytes, ' ') + "-->");
    }

    void unreadableDocuments() {
        QFETCH(QByteArray, document);
        const auto items = UpdateFeedReader::read(document, feedURL);
        QVERIFY(!items);
        QCOMPARE(items.error(), ClientUpdateError::feedUnreadable);
    }

    void signatures() {
        // Must precede the other libsodium calls. It returns 1 when the library is already
        // initialized, hence the test for not negative.
        QVERIFY(sodium_init() >= 0);
        unsigned char publicKey[crypto_sign_PUBLICKEYBYTES];
        unsigned char secretKey[crypto_sign_SECRETKEYBYTES];
        crypto_sign_keypair(publicKey, secretKey);
        // The public key line is base64 of 42 bytes: the algorithm "Ed", an eight-byte key id and
        // the 32-byte key.
        const QByteArray line =
            (QByteArray("Ed12345678") + QByteArray(reinterpret_cast<const char*>(publicKey), sizeof publicKey))
                .toBase64();
        const auto key = UpdateSignature::publicKey(QString::fromLatin1(line));
        QVERIFY(key);

        const QByteArray data("the release archive");
        QByteArray signature(crypto_sign_BYTES, '\0');
        crypto_sign_detached(reinterpret_cast<unsigned char*>(signature.data()), nullptr,
                             reinterpret_cast<const unsigned char*>(data.constData()), data.size(), secretKey);
        QVERIFY(UpdateSignature::verify(data, signature, *key));
        QVERIFY(!UpdateSignature::verify(data + "!", signature, *key));
        QByteArray flipped = signature;
        flipped[5] = static_cast<char>(flipped[5] ^ 1);
        QVERIFY(!UpdateSignature::verify(data, flipped, *key));
        // libsodium's verify function takes no signature length and reads 64 bytes, so a shorter
        // one has to be refused beforehand.
        QVERIFY(!UpdateSignature::verify(data, signature.left(63), *key));

        QCOMPARE(UpdateSignature::publicKey(u"not base64!"_qs), std::nullopt);
        // Valid base64, but 20 characters give 15 bytes where 42 are needed.
        QCOMPARE(UpdateSignature::publicKey(QString::fromLatin1(line.left(20))), std::nullopt);
        // Key id, key and length stay as they were, so only the first two bytes can give this line
        // away.
        const QByteArray wrongAlgorithm = "RW" + QByteArray::fromBase64(line).mid(2);
        QCOMPARE(UpdateSignature::publicKey(QString::fromLatin1(wrongAlgorithm.toBase64())), std::nullopt);
    }

    void feedAddresses_data() {
        QTest::addColumn<QString>("url");
        QTest::addColumn<bool>("allowed");
        // The feed follows the same rule as the enclosures: https anywhere, http only to the
        // loopback host, whether written as an address or as localhost.
        QTest::newRow("https") << u"https://api.quorvane.com/client/appcast.xml"_qs << true;
        QTest::newRow("loopback http") << u"http://127.0.0.1:8080/client/appcast.xml"_qs << true;
        QTest::newRow("localhost http") << u"http://localhost/appcast.xml"_qs << true;
        QTest::newRow("ipv6 loopback") << u"http://[::1]:9000/appcast.xml"_qs << true;
        QTest::newRow("remote http") << u"http://api.quorvane.com/appcast.xml"_qs << false;
        QTest::newRow("file") << u"file:///tmp/appcast.xml"_qs << false;
        QTest::newRow("empty") << QString() << false;
    }

    void feedAddresses() {
        QFETCH(QString, url);
        QFETCH(bool, allowed);
        QCOMPARE(UpdateSettings::isAllowedFeedURL(QUrl(url)), allowed);
    }
};

QTEST_GUILESS_MAIN(TestUpdateFeed)
#include "tst_updatefeed.moc"
