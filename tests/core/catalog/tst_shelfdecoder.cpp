#include "JsonText.h"
#include "catalog/ShelfDecoder.h"

#include <QTest>

using Kind = ShelfDecodingError::Kind;

class TestShelfDecoder : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void emptyObjectTakesDefaults() {
        const auto decoded = ShelfDecoder::decode("{}");
        QVERIFY(decoded);
        QCOMPARE(decoded->version, 1);
        QCOMPARE(decoded->updatedAt, std::nullopt);
        QVERIFY(decoded->banners.isEmpty());
        QVERIFY(decoded->apps.isEmpty());
    }

    void appDefaultsAndNullAsAbsent() {
        const auto decoded =
            ShelfDecoder::decode(jsonText("{'version': null, 'apps': ["
                                          "            {'slug': 'a', 'name': 'Alpha', 'platform': null, 'comingSoon': "
                                          "null, 'tagline': null, 'extra': [1]}]}"));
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
        QCOMPARE(banner.showsInstall, std::nullopt);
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
        row("accent as number", jsonText("{'apps': [{'slug': 'a', 'name': 'A', 'accent': 3355596}]}"),
            Kind::typeMismatch, "apps[0].accent");
    }

    void refused() {
        QFETCH(QByteArray, json);
        QFETCH(Kind, kind);
        QFETCH(QString, path);
        const auto decoded = ShelfDecoder::decode(json);
        QVERIFY(!decoded);
        QCOMPARE(decoded.error().kind, kind);
        QCOMPARE(decoded.error().path, path);
        QVERIFY(!decoded.error().localizedDescription().isEmpty());
        if (!path.isEmpty())
            QVERIFY(decoded.error().description().contains(path));
    }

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
