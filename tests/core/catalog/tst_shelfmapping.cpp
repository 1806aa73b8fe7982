#include "JsonText.h"
#include "ShelfFixture.h"
#include "catalog/ShelfDecoder.h"
#include "catalog/ShelfMapping.h"
#include "theme/ShelfTheme.h"

#include <QTest>

#include <cmath>

namespace {
// The one app of a document with one app record and its banners.
CatalogApp mapOne(const QByteArray& app, const QByteArray& banners = "[]") {
    // Both arguments are spliced in as raw JSON text, so app must be one complete object and
    // banners a complete array. first() needs a non-empty list, so this suits only records that
    // survive decoding and mapping.
    return ShelfMapping::map(shelfDocument("{\"apps\": [" + app + "], \"banners\": " + banners + "}")).apps.first();
}

// Channels may be off by less than 0.005, which is a little more than one step of an 8-bit channel
// (1/255 is about 0.0039). Alpha has to be exactly 1.
bool near(const Rgba& color, double red, double green, double blue) {
    return std::abs(color.red - red) < 0.005 && std::abs(color.green - green) < 0.005 &&
           std::abs(color.blue - blue) < 0.005 && color.alpha == 1;
}
} // namespace

class TestShelfMapping : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Blanks around the values show which ones the mapping trims: slug, name and tagline keep
    // theirs, while ' 2.0 ' becomes "2.0". Everything the record leaves out has to come back as
    // its default.
    void appWithoutBanner() {
        const CatalogApp app =
            mapOne(jsonText("{'slug': ' s ', 'name': ' Name ', 'tagline': ' own ', 'version': ' 2.0 '}"));
        QCOMPARE(app.id, QStringLiteral(" s "));
        QCOMPARE(app.name, QStringLiteral(" Name "));
        QCOMPARE(app.tagline, QStringLiteral(" own "));
        QCOMPARE(app.ratingPercent, 0);
        QCOMPARE(app.category, AppCategory::focus);
        QCOMPARE(app.platform, QStringLiteral("Linux"));
        QCOMPARE(app.iconSymbol, QStringLiteral("app.fill"));
        QCOMPARE(app.iconColors, ShelfMapping::fallbackGradient());
        // With no banner for the slug, the banner-fed texts and addresses are absent rather than
        // empty strings, so a caller can tell "no banner text" from "blank text".
        QCOMPARE(app.heroEyebrow, std::nullopt);
        QCOMPARE(app.heroHeadline, std::nullopt);
        QCOMPARE(app.iconUrl, std::nullopt);
        QCOMPARE(app.bannerImageUrl, std::nullopt);
        // The one banner flag that defaults to true: a missing banner must not hide the install
        // button.
        QVERIFY(app.bannerShowsInstall);
        QVERIFY(!app.comingSoon);
        QCOMPARE(app.version, QStringLiteral("2.0"));
    }

    void fields_data() {
        QTest::addColumn<QByteArray>("app");
        QTest::addColumn<QByteArray>("banners");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("expected"); // "<absent>" for nothing
        const auto row = [](const char* name, const QByteArray& app, const QByteArray& banners, const char* field,
                            const char* expected) {
            QTest::newRow(name) << app << banners << QString::fromLatin1(field) << QString::fromUtf8(expected);
        };
        const QByteArray plain = jsonText("{'slug': 's', 'name': 'N', 'tagline': 'own'}");
        row("empty platform kept", jsonText("{'slug': 's', 'name': 'N', 'platform': ''}"), "[]", "platform", "");
        row("feature tag replaces tagline", plain, jsonText("[{'slug': 's', 'featureTag': '  Tagged \\n'}]"), "tagline",
            "Tagged");
        row("blank feature tag keeps tagline", plain, jsonText("[{'slug': 's', 'featureTag': '   '}]"), "tagline",
            "own");
        row("banner without headline", plain, jsonText("[{'slug': 's', 'subheadline': 'Sub'}]"), "heroHeadline",
            "<absent>");
        row("headline trimmed", plain, jsonText("[{'slug': 's', 'headline': ' Big \\n'}]"), "heroHeadline", "Big");
        row("caption from subheadline", plain, jsonText("[{'slug': 's', 'subheadline': ' Sub '}]"), "heroCaption",
            "Sub");
        row("empty app icon kept", jsonText("{'slug': 's', 'name': 'N', 'iconUrl': ''}"),
            jsonText("[{'slug': 's', 'iconUrl': 'https://b/i.png'}]"), "iconUrl", "");
        row("icon from banner", plain, jsonText("[{'slug': 's', 'iconUrl': ' https://b/i.png'}]"), "iconUrl",
            " https://b/i.png");
        row("blank image is no image", plain, jsonText("[{'slug': 's', 'imageUrl': '  '}]"), "bannerImageUrl",
            "<absent>");
        // Images come from https, or plain http on this machine (the local service), and never from
        // the sign-in listener; any other address shows the placeholder.
        const auto icon = [](const char* address) {
            return jsonText(QByteArray("{'slug': 's', 'name': 'N', 'iconUrl': '" + QByteArray(address) + "'}"));
        };
        const auto banner = [](const char* address) {
            return jsonText(QByteArray("[{'slug': 's', 'imageUrl': '" + QByteArray(address) + "'}]"));
        };
        row("https icon", icon("https://cdn.example/i.png"), "[]", "iconSource", "https://cdn.example/i.png");
        row("loopback http icon", icon("http://127.0.0.1:47180/i.png"), "[]", "iconSource",
            "http://127.0.0.1:47180/i.png");
        row("file icon", icon("file:///etc/passwd"), "[]", "iconSource", "");
        row("data icon", icon("data:image/png;base64,iVBORw0KGgo="), "[]", "iconSource", "");
        row("plain http icon from afar", icon("http://cdn.example/i.png"), "[]", "iconSource", "");
        row("icon at the sign-in listener", icon("http://127.0.0.1:8745/oauth/macos/callback?error=access_denied"),
            "[]", "iconSource", "");
        row("bad app icon keeps the banner's out", icon("file:///i.png"),
            jsonText("[{'slug': 's', 'iconUrl': 'https://b/i.png'}]"), "iconSource", "");
        row("file banner icon", plain, jsonText("[{'slug': 's', 'iconUrl': 'file:///i.png'}]"), "iconSource", "");
        row("https banner", plain, banner(" https://cdn.example/b.png "), "bannerSource", "https://cdn.example/b.png");
        row("file banner", plain, banner("file:///home/b.png"), "bannerSource", "");
        row("data banner", plain, banner("data:image/png;base64,iVBORw0KGgo="), "bannerSource", "");
        row("banner at the sign-in listener", plain, banner("http://localhost:8745/oauth/macos/callback?error=x"),
            "bannerSource", "");
        row("banner at the sign-in listener, IPv6", plain, banner("http://[::1]:8745/"), "bannerSource", "");
        row("rating label trimmed", plain, jsonText("[{'slug': 's', 'ratingLabel': ' 4.9 '}]"), "ratingLabel", "4.9");
        row("blank version", jsonText("{'slug': 's', 'name': 'N', 'version': '  '}"), "[]", "version", "<absent>");
        row("banner of another slug ignored", plain, jsonText("[{'slug': 't', 'featureTag': 'Other'}]"), "tagline",
            "own");
        row("lower sortOrder wins", plain,
            jsonText("[{'slug': 's', 'featureTag': 'five', 'sortOrder': 5}, {'slug': 's', 'featureTag': 'one', "
                     "'sortOrder': 1}]"),
            "tagline", "one");
        row("equal sortOrder: first in document wins", plain,
            jsonText("[{'slug': 's', 'featureTag': 'first', 'sortOrder': 2}, {'slug': 's', 'featureTag': 'second', "
                     "'sortOrder': 2}]"),
            "tagline", "first");
        row("showsInstall absent", plain, jsonText("[{'slug': 's'}]"), "bannerShowsInstall", "true");
        row("showsInstall false", plain, jsonText("[{'slug': 's', 'showsInstall': false}]"), "bannerShowsInstall",
            "false");
        row("category", jsonText("{'slug': 's', 'name': 'N', 'category': ' Creative '}"), "[]", "category", "Create");
    }

    void fields() {
        QFETCH(QByteArray, app);
        QFETCH(QByteArray, banners);
        QFETCH(QString, field);
        QFETCH(QString, expected);
        const CatalogApp mapped = mapOne(app, banners);
        const auto text = [](const std::optional<QString>& value) {
            return value.value_or(QStringLiteral("<absent>"));
        };
        const QHash<QString, QString> actual{
            {QStringLiteral("platform"), mapped.platform},
            {QStringLiteral("tagline"), mapped.tagline},
            {QStringLiteral("heroHeadline"), text(mapped.heroHeadline)},
            {QStringLiteral("heroCaption"), text(mapped.heroCaption)},
            {QStringLiteral("iconUrl"), text(mapped.iconUrl)},
            {QStringLiteral("iconSource"), mapped.iconSource().toString()},
            {QStringLiteral("bannerSource"), mapped.bannerSource().toString()},
            {QStringLiteral("bannerImageUrl"), text(mapped.bannerImageUrl)},
            {QStringLiteral("ratingLabel"), text(mapped.ratingLabel)},
            {QStringLiteral("version"), text(mapped.version)},
            {QStringLiteral("bannerShowsInstall"),
             mapped.bannerShowsInstall ? QStringLiteral("true") : QStringLiteral("false")},
            {QStringLiteral("category"), mapped.categoryTitle()},
        };
        QVERIFY(actual.contains(field));
        QCOMPARE(actual.value(field), expected);
    }

    void accentColours() {
        const CatalogApp valid = mapOne(jsonText("{'slug': 's', 'name': 'N', 'accent': '#3366CC'}"),
                                        jsonText("[{'slug': 's', 'accent': '#FF0000'}]"));
        // The accent gives the first colour and a darker shade of it the second. #3366CC is 51,
        // 102, 204 out of 255, or 0.2, 0.4, 0.8; each channel times 0.55 gives 0.11, 0.22, 0.44.
        QCOMPARE(valid.iconColors.size(), 2);
        QVERIFY(near(valid.iconColors.at(0), 0.2, 0.4, 0.8));
        QVERIFY(near(valid.iconColors.at(1), 0.11, 0.22, 0.44));

        // Only the app's accent counts; a banner accent never replaces the fallback.
        const CatalogApp invalid = mapOne(jsonText("{'slug': 's', 'name': 'N', 'accent': '#FFF'}"),
                                          jsonText("[{'slug': 's', 'accent': '#FF0000'}]"));
        // The three-digit form is not accepted as an accent, so the result is the two theme
        // colours.
        QCOMPARE(invalid.iconColors, (QList<Rgba>{ShelfTheme::accentDeep, ShelfTheme::violet}));
    }

    void featuredOrder_data() {
        QTest::addColumn<QByteArray>("banners");
        QTest::addColumn<QStringList>("expected");
        // Slug a has the lowest sortOrder but no image, so it drops out while other banners have
        // one. The rest follow by sortOrder: c with 1, then b with 2.
        QTest::newRow("only banners with images, by sortOrder")
            << QByteArray(jsonText("[{'slug': 'b', 'imageUrl': 'x', 'sortOrder': 2}, {'slug': 'a', 'sortOrder': 0},"
                                   "                              {'slug': 'c', 'imageUrl': ' y ', 'sortOrder': 1}]"))
            << QStringList{QStringLiteral("c"), QStringLiteral("b")};
        // An imageUrl of one space counts as no image. No banner is left with one, so both are
        // featured, with a (1) ahead of b (3) although b is written first.
        QTest::newRow("no images: every banner")
            << QByteArray(jsonText("[{'slug': 'b', 'sortOrder': 3}, {'slug': 'a', 'imageUrl': ' ', 'sortOrder': 1}]"))
            << QStringList{QStringLiteral("a"), QStringLiteral("b")};
        // Both banners have images, but the document lists no app called ghost, so there is
        // nothing to feature for it.
        QTest::newRow("unknown slug never featured")
            << QByteArray(jsonText("[{'slug': 'ghost', 'imageUrl': 'x'}, {'slug': 'a', 'imageUrl': 'x'}]"))
            << QStringList{QStringLiteral("a")};
        // The order is a list of banners' slugs, not a set: two banners for the same app give two
        // entries.
        QTest::newRow("a slug may occur twice")
            << QByteArray(jsonText("[{'slug': 'a', 'imageUrl': 'x'}, {'slug': 'a', 'imageUrl': 'y'}]"))
            << QStringList{QStringLiteral("a"), QStringLiteral("a")};
        QTest::newRow("no banners") << QByteArray("[]") << QStringList();
    }

    void featuredOrder() {
        QFETCH(QByteArray, banners);
        QFETCH(QStringList, expected);
        // The first piece ends right after the banners key; the row's array and the closing brace
        // complete the document. Only a, b and c exist as apps.
        const ShelfResponse shelf = shelfDocument(
            jsonText(
                "{'apps': [{'slug': 'a', 'name': 'A'}, {'slug': 'b', 'name': 'B'},"
                "                                                           {'slug': 'c', 'name': 'C'}], 'banners': ") +
            banners + "}");
        QCOMPARE(ShelfMapping::map(shelf).featuredOrder, expected);
    }

    void fingerprint() {
        const ShelfResponse withDate = shelfDocument(jsonText("{'version': 3, 'updatedAt': '2025-01-02'}"));
        // The parts are the version with a leading v, the update date and the slugs joined by
        // commas, separated by bars. The slugs come from the caller, not from the document.
        QCOMPARE(ShelfMapping::fingerprint(withDate, {QStringLiteral("a"), QStringLiteral("b")}),
                 QStringLiteral("v3|2025-01-02|a,b"));
        // An empty document counts as version 1 with an empty date. Both separators remain, so the
        // parts keep their positions.
        QCOMPARE(ShelfMapping::fingerprint(shelfDocument("{}"), {}), QStringLiteral("v1||"));
    }
};

// These tests need no window, so the program runs without a GUI application. The moc output is
// included below because the Q_OBJECT class is declared in this source file.
QTEST_GUILESS_MAIN(TestShelfMapping)
#include "tst_shelfmapping.moc"
