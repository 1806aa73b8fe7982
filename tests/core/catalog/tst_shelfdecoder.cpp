/*
 * Pins down which bytes ShelfDecoder::decode accepts, what it fills in, and how it reports a
 * refusal. Accepted documents are checked field by field for defaults, nulls and text forms.
 * Refused ones are rows of bytes, error kind and path, where the path leads to the offending
 * value, such as apps[1].name, and is empty when the error concerns the document as a whole. The
 * size limits are tested from both sides, and a seeded run of damaged documents is compared with
 * QJsonDocument.
 */
#include "JsonText.h"
#include "catalog/ShelfDecoder.h"

#include <QJsonDocument>
#include <QRandomGenerator>
#include <QTest>

using Kind = ShelfDecodingError::Kind;

namespace {
// A document with `count` minimal apps, padded with white space to `size` bytes when it is shorter.
QByteArray shelfWithApps(qsizetype count, qsizetype size = 0) {
    QByteArray json = "{\"apps\": [";
    // The comma goes before each app except the first, so a count of 0 still gives valid JSON. The
    // index makes the slugs differ: a0, a1 and so on.
    for (qsizetype index = 0; index < count; ++index)
        json += (index ? "," : "") + QByteArray("{\"slug\":\"a") + QByteArray::number(index) + "\",\"name\":\"A\"}";
    json += "]}";
    // White space after the closing brace is legal JSON, so the length can be set to the byte
    // without changing the content.
    if (json.size() < size)
        json += QByteArray(size - json.size(), ' ');
    return json;
}
} // namespace

class TestShelfDecoder : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Every field of the root is optional. A missing version reads as 1, while a missing date
    // stays absent and does not become an empty text.
    void emptyObjectTakesDefaults() {
        const auto decoded = ShelfDecoder::decode("{}");
        QVERIFY(decoded);
        QCOMPARE(decoded->version, 1);
        QCOMPARE(decoded->updatedAt, std::nullopt);
        QVERIFY(decoded->banners.isEmpty());
        QVERIFY(decoded->apps.isEmpty());
    }

    // Null counts as absent for optional fields, so each falls back to its default: version 1, an
    // empty tagline, comingSoon false. The unknown key "extra" is skipped. Required fields differ:
    // refused_data has a null slug that is refused.
    void appDefaultsAndNullAsAbsent() {
        const auto decoded =
            ShelfDecoder::decode(jsonText("{'version': null, 'apps': ["
                                          "            {'slug': 'a', 'name': 'Alpha', 'platform': null, 'comingSoon': "
                                          "null, 'tagline': null, 'extra': [1]}]}"));
        // A failed QVERIFY leaves the test, so the accesses below are reached only with a decoded
        // value.
        QVERIFY(decoded);
        QCOMPARE(decoded->version, 1);
        QCOMPARE(decoded->apps.size(), 1);
        const ShelfAppDTO& app = decoded->apps.first();
        QCOMPARE(app.slug, QStringLiteral("a"));
        QCOMPARE(app.name, QStringLiteral("Alpha"));
        QCOMPARE(app.tagline, QString());
        QVERIFY(!app.comingSoon);
        QCOMPARE(app.platform, std::nullopt);
        QCOMPARE(app.ratingPercent, std::nullopt);
        QCOMPARE(app.trendingRank, std::nullopt);
    }

    // Values arrive as written: the tagline keeps its spaces and sortOrder its sign. The rank 2.0
    // is accepted as the whole number 2, whereas a version of 1.5 is refused further down.
    void everyFieldRead() {
        const auto decoded = ShelfDecoder::decode(jsonText(
            "{'version': 3, 'updatedAt': '2025-01-02',"
            "            'apps': [{'slug': 's', 'name': 'N', 'tagline': ' t ', 'category': 'dev', 'ratingPercent': 91,"
            "                      'platform': '', 'accent': '#112233', 'iconUrl': '', 'iconSymbol': 'hammer',"
            "                      'comingSoon': true, 'trendingRank': 2.0, 'version': '1.4'}],"
            "            'banners': [{'id': 'b1', 'slug': 's', 'appName': 'N', 'headline': 'H', 'subheadline': 'S',"
            "                         'featureTag': 'F', 'ratingPercent': 90, 'ratingLabel': 'R', 'platform': 'Mac',"
            "                         'accent': '#000000', 'iconUrl': 'i', 'iconSymbol': 'x', 'imageUrl': 'm',"
            "                         'sortOrder': -4, 'showsInstall': false}]}"));
        QVERIFY(decoded);
        QCOMPARE(decoded->version, 3);
        QCOMPARE(decoded->updatedAt, QStringLiteral("2025-01-02"));
        const ShelfAppDTO& app = decoded->apps.first();
        QCOMPARE(app.tagline, QStringLiteral(" t "));
        QCOMPARE(app.category, QStringLiteral("dev"));
        QCOMPARE(app.ratingPercent, 91);
        // An empty text that is present stays a value and does not turn into nullopt.
        QCOMPARE(app.platform, QStringLiteral(""));
        QCOMPARE(app.iconUrl, QStringLiteral(""));
        QVERIFY(app.comingSoon);
        QCOMPARE(app.trendingRank, 2);
        QCOMPARE(app.version, QStringLiteral("1.4"));
        const ShelfBannerDTO& banner = decoded->banners.first();
        QCOMPARE(banner.id, QStringLiteral("b1"));
        QCOMPARE(banner.headline, QStringLiteral("H"));
        QCOMPARE(banner.sortOrder, -4);
        QCOMPARE(banner.showsInstall, false);
        QCOMPARE(banner.imageUrl, QStringLiteral("m"));
    }

    void bannerDefaults() {
        const auto decoded = ShelfDecoder::decode(jsonText("{'banners': [{'slug': 's'}]}"));
        QVERIFY(decoded);
        const ShelfBannerDTO& banner = decoded->banners.first();
        QCOMPARE(banner.headline, QString());
        QCOMPARE(banner.sortOrder, 0);
        // Absence stays distinct from false, which everyFieldRead checks with an explicit value.
        QCOMPARE(banner.showsInstall, std::nullopt);
    }

    void textForms() {
        const auto decoded = ShelfDecoder::decode(
            "\xEF\xBB\xBF{\"unknown\": {\"deep\": [1, -2.5e3, null, true, \"x\"]}, \"updatedAt\": \"old\", "
            "\"updatedAt\": \"caf\\u00e9 \\ud83d\\ude00 \\\"q\\\" \\/\\t\xC3\xA9\"}");
        // The conditional keeps error() from being called on a result that holds a value.
        QVERIFY2(decoded, qPrintable(decoded ? QString() : decoded.error().description()));
        // The later of two equal keys wins; escapes and UTF-8 both read.
        QCOMPARE(decoded->updatedAt, QStringLiteral("café 😀 \"q\" /\té"));
    }

    void refused_data() {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<Kind>("kind");
        QTest::addColumn<QString>("path");
        const auto row = [](const char* name, const QByteArray& json, Kind kind, const char* path) {
            QTest::newRow(name) << json << kind << QString::fromLatin1(path);
        };
        row("not JSON", "{\"apps\": [", Kind::dataCorrupted, "");
        row("empty body", "", Kind::dataCorrupted, "");
        // Valid JSON of the wrong shape is a type mismatch, unlike the broken text in the rows
        // above.
        row("root is an array", "[]", Kind::typeMismatch, "");
        // Indexes count from 0, so the second app is apps[1]. One bad app refuses the whole
        // document; it is not just left out.
        row("app without name", jsonText("{'apps': [{'slug': 'a', 'name': 'A'}, {'slug': 'b'}]}"), Kind::keyNotFound,
            "apps[1].name");
        // A required field that is null has a kind of its own, apart from a key that is missing.
        row("app with null slug", jsonText("{'apps': [{'slug': null, 'name': 'A'}]}"), Kind::valueNotFound,
            "apps[0].slug");
        row("banner without slug", jsonText("{'apps': [{'slug': 'a', 'name': 'A'}], 'banners': [{'headline': 'H'}]}"),
            Kind::keyNotFound, "banners[0].slug");
        row("version as text", jsonText("{'version': '2'}"), Kind::typeMismatch, "version");
        row("version with a fraction", jsonText("{'version': 1.5}"), Kind::typeMismatch, "version");
        // 1e12 is a whole number but lies far beyond a 32-bit int, which ends near 2.1e9. It is
        // refused and not cut down to fit.
        row("rating too large", jsonText("{'apps': [{'slug': 'a', 'name': 'A', 'ratingPercent': 1e12}]}"),
            Kind::typeMismatch, "apps[0].ratingPercent");
        // Numbers do not stand in for booleans, not even 1 for true.
        row("comingSoon as number", jsonText("{'apps': [{'slug': 'a', 'name': 'A', 'comingSoon': 1}]}"),
            Kind::typeMismatch, "apps[0].comingSoon");
        row("name as number", jsonText("{'apps': [{'slug': 'a', 'name': 7}]}"), Kind::typeMismatch, "apps[0].name");
        row("apps as object", jsonText("{'apps': {}}"), Kind::typeMismatch, "apps");
        row("app as text", jsonText("{'apps': ['a']}"), Kind::typeMismatch, "apps[0]");
        row("showsInstall as text", jsonText("{'banners': [{'slug': 'a', 'showsInstall': 'yes'}]}"), Kind::typeMismatch,
            "banners[0].showsInstall");
        row("trailing text", jsonText("{} x"), Kind::dataCorrupted, "");
        row("trailing comma", jsonText("{'apps': [{'slug': 'a', 'name': 'A'},]}"), Kind::dataCorrupted, "");
        row("missing value", jsonText("{'apps': [{'slug': 'a', 'name': }]}"), Kind::dataCorrupted, "");
        row("leading zero", jsonText("{'version': 01}"), Kind::dataCorrupted, "");
        // The C++ escape puts a real line break into the JSON string, where control characters
        // have to be escaped.
        row("raw line break in a string", "{\"apps\": [{\"slug\": \"a\n\", \"name\": \"A\"}]}", Kind::dataCorrupted,
            "");
        // The doubled backslash leaves \x41 in the JSON text, and JSON has no \x escape.
        row("unknown escape", jsonText("{'updatedAt': '\\x41'}"), Kind::dataCorrupted, "");
        row("text ends inside an escape", "{\"updatedAt\": \"abc\\", Kind::dataCorrupted, "");
        // The byte C3 opens a two-byte sequence, but the closing quote follows where the second
        // byte belongs.
        row("malformed UTF-8", "{\"updatedAt\": \"caf\xC3\"}", Kind::dataCorrupted, "");
        // Unknown keys are ignored but still have to be well formed, so the cut-off "tru" refuses
        // a document whose known part is fine.
        row("malformed unknown value", jsonText("{'extra': [1, {'a': tru}], 'apps': []}"), Kind::dataCorrupted, "");
        // The brackets are balanced, so the depth of 600 alone is the reason for the refusal.
        row("nested too deeply", QByteArray("{\"extra\": ") + QByteArray(600, '[') + QByteArray(600, ']') + "}",
            Kind::dataCorrupted, "");
        row("NUL in a name", "{\"apps\": [{\"slug\": \"a\", \"name\": \"A\\u0000B\"}]}", Kind::dataCorrupted, "");
        row("lone high surrogate in a name", "{\"apps\": [{\"slug\": \"a\", \"name\": \"A\\ud83d\"}]}",
            Kind::dataCorrupted, "");
        // The second escape is the letter A and not a low surrogate, so the first half has no
        // partner.
        row("high surrogate before another escape", "{\"apps\": [{\"slug\": \"a\", \"name\": \"\\ud83d\\u0041\"}]}",
            Kind::dataCorrupted, "");
        row("lone low surrogate in a name", "{\"apps\": [{\"slug\": \"a\", \"name\": \"\\ude00A\"}]}",
            Kind::dataCorrupted, "");
        // These three bytes are the code point D83D written directly in UTF-8, which the encoding
        // forbids for surrogates.
        row("surrogate in UTF-8", "{\"apps\": [{\"slug\": \"a\", \"name\": \"\xED\xA0\xBD\"}]}", Kind::dataCorrupted,
            "");
        // The text rules hold for keys as well, even for one that would otherwise be skipped.
        row("lone surrogate in an unknown key", "{\"x\\udc00\": 1}", Kind::dataCorrupted, "");
        // One app over the limit. largestDocumentsRead covers the exact limit, so the two together
        // fix the boundary.
        row("more apps than allowed", shelfWithApps(ShelfDecoder::maximumApps + 1), Kind::tooLarge, "apps");
        // A single app padded with spaces, so that only the length is over the limit. The error
        // concerns the whole document and has no path.
        row("more bytes than allowed", shelfWithApps(1, ShelfDecoder::maximumBytes + 1), Kind::tooLarge, "");
        row("accent as number", jsonText("{'apps': [{'slug': 'a', 'name': 'A', 'accent': 3355596}]}"),
            Kind::typeMismatch, "apps[0].accent");
    }

    void largestDocumentsRead() {
        const auto manyApps = ShelfDecoder::decode(shelfWithApps(ShelfDecoder::maximumApps));
        QVERIFY(manyApps);
        QCOMPARE(manyApps->apps.size(), ShelfDecoder::maximumApps);
        const QByteArray longest = shelfWithApps(1, ShelfDecoder::maximumBytes);
        // Checks the helper itself: if the padding missed the limit, the next line would prove
        // nothing about the boundary.
        QCOMPARE(longest.size(), ShelfDecoder::maximumBytes);
        QVERIFY(ShelfDecoder::decode(longest));
    }

    void refused() {
        QFETCH(QByteArray, json);
        QFETCH(Kind, kind);
        QFETCH(QString, path);
        const auto decoded = ShelfDecoder::decode(json);
        // Has to come before the calls to error(), which are meaningful only for a refused
        // document.
        QVERIFY(!decoded);
        QCOMPARE(decoded.error().kind, kind);
        QCOMPARE(decoded.error().path, path);
        QVERIFY(!decoded.error().localizedDescription().isEmpty());
        // The detailed description names the path, while the localized text is only required not
        // to be empty.
        if (!path.isEmpty())
            QVERIFY(decoded.error().description().contains(path));
    }

    // Damaged copies of a real document: never a crash, and never accepted when it is not JSON.
    void damagedDocuments() {
        const QByteArray valid =
            jsonText("{'version': 2, 'updatedAt': 'caf\\u00e9', 'apps': [{'slug': 'a', 'name': "
                     "'Alpha', 'ratingPercent': 90, 'comingSoon': false, 'extra': [1.5e2, null]}], "
                     "'banners': [{'slug': 'a', 'imageUrl': 'https://x', 'sortOrder': -1}]}");
        // The starting document has to be accepted, or refusals in the rounds below would say
        // nothing about the damage.
        QVERIFY(ShelfDecoder::decode(valid));
        // The fixed seed gives the same edits on each run, so a failing round can be repeated.
        QRandomGenerator random(20261216);
        // Mostly characters that carry JSON structure, numbers and literals, so that edits often
        // give near-valid text. The last bytes add UTF-8 fragments and a raw control character.
        const QByteArray alphabet("{}[]:,\"\\ -0123456789.eEnulltruefalse\x80\xC3\xA9\x01");
        for (int round = 0; round < 3000; ++round) {
            QByteArray damaged = valid;
            const int edits = 1 + random.bounded(3);
            // Removing or truncating can leave nothing, and then there is no position to pick for
            // the next edit.
            for (int i = 0; i < edits && !damaged.isEmpty(); ++i) {
                const auto at = random.bounded(damaged.size());
                switch (random.bounded(3)) {
                case 0:
                    damaged[at] = alphabet.at(random.bounded(alphabet.size()));
                    break;
                case 1:
                    // May ask for more bytes than are left; QByteArray::remove then stops at the
                    // end.
                    damaged.remove(at, 1 + random.bounded(4));
                    break;
                default:
                    damaged.truncate(at);
                    break;
                }
            }
            QJsonParseError error;
            QJsonDocument::fromJson(damaged, &error);
            const auto decoded = ShelfDecoder::decode(damaged);
            // Checked in one direction only. Damage can leave valid JSON that the decoder still
            // refuses, for example when a changed key leaves an app without its name.
            if (error.error != QJsonParseError::NoError)
                QVERIFY2(!decoded, damaged.constData());
        }
    }

    // The first document lacks the name and the second has it as a boolean. The two kinds of error
    // lead to two different texts for the user, compared to the letter, curly apostrophes
    // included.
    void missingAndWrongTypeDescribedDifferently() {
        const auto missing = ShelfDecoder::decode(jsonText("{'apps': [{'slug': 'a'}]}"));
        const auto wrongType = ShelfDecoder::decode(jsonText("{'apps': [{'slug': 'a', 'name': false}]}"));
        QCOMPARE(missing.error().localizedDescription(),
                 QStringLiteral("The data couldn’t be read because it is missing."));
        QCOMPARE(wrongType.error().localizedDescription(),
                 QStringLiteral("The data couldn’t be read because it isn’t in the correct format."));
    }
};

QTEST_GUILESS_MAIN(TestShelfDecoder)
#include "tst_shelfdecoder.moc"
