#include "JsonText.h"
#include "ShelfLogCapture.h"
#include "catalog/ShelfDecoder.h"
#include "catalog/ShelfMapping.h"

#include <QJsonDocument>
#include <QRandomGenerator>
#include <QTest>
#include <QVariantMap>

using Kind = ShelfDecodingError::Kind;
using namespace Qt::StringLiterals;

namespace {
// A document with `count` minimal apps, padded with white space to `size` bytes when it is shorter.
QByteArray shelfWithApps(qsizetype count, qsizetype size = 0) {
    QByteArray json = "{\"apps\": [";
    for (qsizetype index = 0; index < count; ++index)
        json += (index ? "," : "") + QByteArray("{\"slug\":\"a") + QByteArray::number(index) + "\",\"name\":\"A\"}";
    json += "]}";
    if (json.size() < size)
        json += QByteArray(size - json.size(), ' ');
    return json;
}

// The page's fields of a mapped app that hold something.
QVariantMap pageOf(const CatalogApp& app) {
    QVariantMap page;
    const auto put = [&page](const QString& key, const std::optional<QString>& value) {
        if (value)
            page.insert(key, *value);
    };
    put(u"description"_s, app.description);
    if (!app.screenshotUrls.isEmpty())
        page.insert(u"screenshots"_s, app.screenshotUrls);
    put(u"releaseNotes"_s, app.releaseNotes);
    if (app.downloadSize)
        page.insert(u"downloadSize"_s, *app.downloadSize);
    put(u"developer"_s, app.developer);
    put(u"website"_s, app.website);
    return page;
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
        row("root is an array", "[]", Kind::typeMismatch, "");
        row("app without name", jsonText("{'apps': [{'slug': 'a', 'name': 'A'}, {'slug': 'b'}]}"), Kind::keyNotFound,
            "apps[1].name");
        row("app with null slug", jsonText("{'apps': [{'slug': null, 'name': 'A'}]}"), Kind::valueNotFound,
            "apps[0].slug");
        row("banner without slug", jsonText("{'apps': [{'slug': 'a', 'name': 'A'}], 'banners': [{'headline': 'H'}]}"),
            Kind::keyNotFound, "banners[0].slug");
        row("version as text", jsonText("{'version': '2'}"), Kind::typeMismatch, "version");
        row("version with a fraction", jsonText("{'version': 1.5}"), Kind::typeMismatch, "version");
        row("rating too large", jsonText("{'apps': [{'slug': 'a', 'name': 'A', 'ratingPercent': 1e12}]}"),
            Kind::typeMismatch, "apps[0].ratingPercent");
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
        row("raw line break in a string", "{\"apps\": [{\"slug\": \"a\n\", \"name\": \"A\"}]}", Kind::dataCorrupted,
            "");
        row("unknown escape", jsonText("{'updatedAt': '\\x41'}"), Kind::dataCorrupted, "");
        row("text ends inside an escape", "{\"updatedAt\": \"abc\\", Kind::dataCorrupted, "");
        row("malformed UTF-8", "{\"updatedAt\": \"caf\xC3\"}", Kind::dataCorrupted, "");
        row("malformed unknown value", jsonText("{'extra': [1, {'a': tru}], 'apps': []}"), Kind::dataCorrupted, "");
        row("nested too deeply", QByteArray("{\"extra\": ") + QByteArray(600, '[') + QByteArray(600, ']') + "}",
            Kind::dataCorrupted, "");
        row("NUL in a name", "{\"apps\": [{\"slug\": \"a\", \"name\": \"A\\u0000B\"}]}", Kind::dataCorrupted, "");
        row("lone high surrogate in a name", "{\"apps\": [{\"slug\": \"a\", \"name\": \"A\\ud83d\"}]}",
            Kind::dataCorrupted, "");
        row("high surrogate before another escape", "{\"apps\": [{\"slug\": \"a\", \"name\": \"\\ud83d\\u0041\"}]}",
            Kind::dataCorrupted, "");
        row("lone low surrogate in a name", "{\"apps\": [{\"slug\": \"a\", \"name\": \"\\ude00A\"}]}",
            Kind::dataCorrupted, "");
        row("surrogate in UTF-8", "{\"apps\": [{\"slug\": \"a\", \"name\": \"\xED\xA0\xBD\"}]}", Kind::dataCorrupted,
            "");
        row("lone surrogate in an unknown key", "{\"x\\udc00\": 1}", Kind::dataCorrupted, "");
        row("more apps than allowed", shelfWithApps(ShelfDecoder::maximumApps + 1), Kind::tooLarge, "apps");
        row("more bytes than allowed", shelfWithApps(1, ShelfDecoder::maximumBytes + 1), Kind::tooLarge, "");
        row("accent as number", jsonText("{'apps': [{'slug': 'a', 'name': 'A', 'accent': 3355596}]}"),
            Kind::typeMismatch, "apps[0].accent");
        row("malformed value of a page key", jsonText("{'apps': [{'slug': 'a', 'name': 'A', 'description': tru}]}"),
            Kind::dataCorrupted, "");
        row("malformed screenshot", jsonText("{'apps': [{'slug': 'a', 'name': 'A', 'screenshots': ['x', 1.]}]}"),
            Kind::dataCorrupted, "");
    }

    // The keys of an app's page, each read on its own: a value of the wrong type leaves out that
    // value only, named in one log line, and the rest of the document (here a second app) loads.
    void pageKeys_data() {
        QTest::addColumn<QByteArray>("keys");
        QTest::addColumn<QVariantMap>("expected"); // the page's fields of the mapped app that hold something
        QTest::addColumn<QStringList>("ignored");  // what the log line names
        const auto row = [](const char* name, const char* keys, const QVariantMap& expected,
                            const QStringList& ignored = {}) {
            QTest::newRow(name) << jsonText(keys) << expected << ignored;
        };
        const QString website = u"https://maker.example/app"_s;
        const QString shot = u"https://media.example/1.png"_s;
        const auto expectString = [](const char* place) {
            return QString::fromLatin1(place) + u" (expected a string)"_s;
        };
        const QString expectSize = u"apps[0].downloadSize (expected a whole number of bytes)"_s;

        row("all present",
            "'description': 'One.\\n\\nTwo.', 'screenshots': ['https://media.example/1.png', "
            "'http://127.0.0.1:1/2.png'],"
            "'releaseNotes': 'Faster.', 'downloadSize': 48200000, 'developer': 'Maker',"
            "'website': 'https://maker.example/app'",
            {{u"description"_s, u"One.\n\nTwo."_s},
             {u"screenshots"_s, QStringList{shot, u"http://127.0.0.1:1/2.png"_s}},
             {u"releaseNotes"_s, u"Faster."_s},
             {u"downloadSize"_s, qint64(48'200'000)},
             {u"developer"_s, u"Maker"_s},
             {u"website"_s, website}});
        row("screenshots only from https or this machine's service",
            "'screenshots': ['http://media.example/1.png', 'file:///etc/shot.png', 'data:image/png;base64,AA==',"
            "'http://127.0.0.1:8745/oauth/macos/callback?error=access_denied', 'https://media.example/1.png']",
            {{u"screenshots"_s, QStringList{shot}}});
        row("all absent", "'tagline': 'T'", {});
        row("all null",
            "'description': null, 'screenshots': null, 'releaseNotes': null, 'downloadSize': null,"
            "'developer': null, 'website': null",
            {});
        row("description as number", "'description': 7, 'developer': 'Maker'", {{u"developer"_s, u"Maker"_s}},
            {expectString("apps[0].description")});
        row("screenshots as text", "'screenshots': 'https://media.example/1.png'", {},
            {u"apps[0].screenshots (expected an array of strings)"_s});
        row("screenshots of other types among them",
            "'screenshots': [3, 'https://media.example/1.png', null, {'url': 'x'}, ['y']]",
            {{u"screenshots"_s, QStringList{shot}}},
            {expectString("apps[0].screenshots[0]"), expectString("apps[0].screenshots[3]"),
             expectString("apps[0].screenshots[4]")});
        row("release notes as object", "'releaseNotes': {'text': 'Faster.'}", {},
            {expectString("apps[0].releaseNotes")});
        row("size as text", "'downloadSize': '48 MB'", {}, {expectSize});
        row("size with a fraction", "'downloadSize': 1.5", {}, {expectSize});
        row("negative size", "'downloadSize': -1", {}, {expectSize});
        row("size past 2^53", "'downloadSize': 1e16", {}, {expectSize});
        row("size past a double", "'downloadSize': 1e400", {}, {expectSize});
        row("largest size", "'downloadSize': 9007199254740992", {{u"downloadSize"_s, qint64(9'007'199'254'740'992)}});
        row("size 0 shows nothing", "'downloadSize': 0", {});
        row("developer as boolean", "'developer': true", {}, {expectString("apps[0].developer")});
        row("website as array", "'website': ['https://maker.example/app']", {}, {expectString("apps[0].website")});
        row("website not https", "'website': 'http://maker.example/app'", {});
        row("website without host", "'website': 'https:///app'", {});
        row("website without scheme", "'website': 'maker.example/app'", {});
        row("website trimmed", "'website': '  https://maker.example/app \\n'", {{u"website"_s, website}});
        row("screenshots that are no web images",
            "'screenshots': ['ftp://media.example/1.png', 'file:///etc/passwd', 'shots/1.png', 'javascript:x()',"
            "' https://media.example/1.png ', 'https://exa mple.com/%zz']",
            {{u"screenshots"_s, QStringList{shot}}});
        row("blank texts", "'description': ' \\n ', 'releaseNotes': '', 'developer': '  '", {});
        row("carriage returns as line breaks", "'description': ' One\\r\\nline\\r\\rTwo ', 'releaseNotes': 'A\\rB'",
            {{u"description"_s, u"One\nline\n\nTwo"_s}, {u"releaseNotes"_s, u"A\nB"_s}});
        row("several wrong values", "'description': [], 'website': 1, 'downloadSize': 'x'", {},
            {expectString("apps[0].description"), expectString("apps[0].website"), expectSize});
    }

    void pageKeys() {
        QFETCH(QByteArray, keys);
        QFETCH(QVariantMap, expected);
        QFETCH(QStringList, ignored);
        const ShelfLogCapture log;
        const auto decoded = ShelfDecoder::decode("{\"apps\": [{\"slug\": \"a\", \"name\": \"A\", " + keys +
                                                  "}, {\"slug\": \"b\", \"name\": \"B\", \"developer\": \"Other\"}]}");
        QVERIFY2(decoded, qPrintable(decoded ? QString() : decoded.error().description()));
        const QList<CatalogApp> apps = ShelfMapping::map(*decoded).apps;
        QCOMPARE(apps.size(), 2);
        QCOMPARE(pageOf(apps.at(0)), expected);
        QCOMPARE(pageOf(apps.at(1)), (QVariantMap{{u"developer"_s, u"Other"_s}}));
        const QStringList expectedLines =
            ignored.isEmpty()
                ? QStringList()
                : QStringList{u"[Shelf] ignored %1 unusable %2: %3"_s.arg(ignored.size())
                                  .arg(ignored.size() == 1 ? u"value"_s : u"values"_s, ignored.join(u", "_s))};
        QCOMPARE(log.lines(), expectedLines);
    }

    // However many values a document leaves out, it says so once, naming the first ten.
    void ignoredValuesLoggedOnce() {
        QByteArray json = "{\"apps\": [";
        for (int index = 0; index < 12; ++index)
            json += (index ? "," : "") + QByteArray("{\"slug\":\"a") + QByteArray::number(index) +
                    "\",\"name\":\"A\",\"website\":" + QByteArray::number(index) + "}";
        json += "]}";
        const ShelfLogCapture log;
        const auto decoded = ShelfDecoder::decode(json);
        QVERIFY(decoded);
        QCOMPARE(decoded->apps.size(), 12);
        QCOMPARE(log.lines().size(), 1);
        QVERIFY2(log.lines().first().startsWith(u"[Shelf] ignored 12 unusable values: apps[0].website (expected a "
                                                u"string), apps[1].website"_s),
                 qPrintable(log.lines().first()));
        QVERIFY(log.lines().first().endsWith(u"apps[9].website (expected a string) and 2 more"_s));
        // A refused document says nothing about what it would have left out.
        const ShelfLogCapture refusedLog;
        QVERIFY(!ShelfDecoder::decode(jsonText("{'apps': [{'slug': 'a', 'name': 'A', 'website': 1}, {'slug': 'b'}]}")));
        QVERIFY(refusedLog.lines().isEmpty());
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
