/*
 * Runs the catalog queries on small shelf documents and compares the ids they return. Most tests
 * pass JSON through shelfDocument and ShelfMapping::map, so the expected lists rest on the mapping
 * as well as on the query; the version tests build their app by hand. Comparing id lists checks
 * order along with membership. One test changes the process-wide default locale and puts it back.
 */
#include "JsonText.h"
#include "ShelfFixture.h"
#include "catalog/CatalogQueries.h"
#include "catalog/ShelfDecoder.h"
#include "catalog/ShelfMapping.h"

#include <QLocale>
#include <QTest>

namespace {
// Enough for queries that need just the apps; the featured order from the mapping is dropped.
QList<CatalogApp> appsOf(const QByteArray& json) {
    return ShelfMapping::map(shelfDocument(json)).apps;
}

// Keeps the featured order beside the apps, because featuredApps takes both.
ShelfMapping::MappedShelf mappedOf(const QByteArray& json) {
    return ShelfMapping::map(shelfDocument(json));
}

// Keeps the order of the list, so a comparison also fails when the right apps come in the wrong
// order.
QStringList ids(const QList<CatalogApp>& apps) {
    QStringList result;
    for (const CatalogApp& app : apps)
        result.append(app.id);
    return result;
}

// Turns "c,a" into the list c, a. Empty parts are skipped, so an empty text gives an empty list
// and not one empty id.
QStringList split(const char* text) {
    return QString::fromLatin1(text).split(u',', Qt::SkipEmptyParts);
}

// The categories overlap on purpose of the searches below: "privacy" and "Privacy" both map to
// privacy, while "productivity" and "essentials" both map to focus. Changing a word here shifts
// the results of category() and search().
const QByteArray searchShelf =
    jsonText("{'apps': ["
             "    {'slug': 'vpn', 'name': 'Tunnel VPN', 'tagline': 'Private by default', 'category': 'privacy'},"
             "    {'slug': 'notes', 'name': 'Notes Plus', 'tagline': 'Write things down', 'category': 'productivity'},"
             "    {'slug': 'paint', 'name': 'Canvas', 'tagline': 'Paint freely', 'category': 'creative'},"
             "    {'slug': 'cafe', 'name': 'Café Timer', 'tagline': 'Brew and focus', 'category': 'essentials'},"
             "    {'slug': 'lock', 'name': 'Locker', 'tagline': 'Keeps files', 'category': 'Privacy'}]}");
} // namespace

class TestCatalogQueries : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void featured_data() {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QStringList>("expected");
        // As soon as banners with images exist, they alone decide: c and a are taken by sortOrder,
        // and b is left out because it has just a headline.
        QTest::newRow("banner images, featured order")
            << QByteArray(jsonText(
                   "{'apps': [{'slug': 'a', 'name': 'A'}, {'slug': 'b', 'name': 'B'}, {'slug': 'c', 'name': 'C'}],"
                   "                 'banners': [{'slug': 'c', 'imageUrl': 'x', 'sortOrder': 1}, {'slug': 'a', "
                   "'imageUrl': 'y', 'sortOrder': 2},"
                   "                             {'slug': 'b', 'headline': 'only a headline'}]}"))
            << split("c,a");
        // Without images the headlines decide. The banner of b sorts first with 0 but has no
        // headline, so c and a remain.
        QTest::newRow("no images: hero headlines in banner order")
            << QByteArray(jsonText(
                   "{'apps': [{'slug': 'a', 'name': 'A'}, {'slug': 'b', 'name': 'B'}, {'slug': 'c', 'name': 'C'}],"
                   "                 'banners': [{'slug': 'c', 'headline': 'C!', 'sortOrder': 1}, {'slug': 'b', "
                   "'sortOrder': 0},"
                   "                             {'slug': 'a', 'headline': 'A!', 'sortOrder': 2}]}"))
            << split("c,a");
        // A feature tag alone does not make an app featured.
        QTest::newRow("neither images nor headlines")
            << QByteArray(
                   jsonText("{'apps': [{'slug': 'a', 'name': 'A'}], 'banners': [{'slug': 'a', 'featureTag': 'x'}]}"))
            << QStringList();
        QTest::newRow("no banners at all")
            << QByteArray(jsonText("{'apps': [{'slug': 'a', 'name': 'A'}]}")) << QStringList();
    }

    void featured() {
        QFETCH(QByteArray, json);
        QFETCH(QStringList, expected);
        const ShelfMapping::MappedShelf mapped = mappedOf(json);
        QCOMPARE(ids(CatalogQueries::featuredApps(mapped.apps, mapped.featuredOrder)), expected);
    }

    // An app that qualifies but is not named in the order is kept, behind the named ones and in
    // catalog order. With the order "c" the result is c, a, b; with an empty order it is plain
    // catalog order.
    void featuredCandidatesOutsideTheOrderGoLast() {
        const QList<CatalogApp> apps =
            appsOf(jsonText("{'apps': [{'slug': 'a', 'name': 'A'}, {'slug': 'b', 'name': 'B'},"
                            "            {'slug': 'c', 'name': 'C'}], 'banners': [{'slug': 'a', 'imageUrl': 'x'}, "
                            "{'slug': 'b', 'imageUrl': 'x'},"
                            "            {'slug': 'c', 'imageUrl': 'x'}]}"));
        QCOMPARE(ids(CatalogQueries::featuredApps(apps, split("c"))), split("c,a,b"));
        QCOMPARE(ids(CatalogQueries::featuredApps(apps, {})), split("a,b,c"));
    }

    // Apps without a rank are left out and the rest sort by ascending rank, negative ones
    // included: e (-3), d (1), then a and c (both 2). The tie keeps document order, so the sort
    // has to be stable.
    void trendingIsStable() {
        const QList<CatalogApp> apps =
            appsOf(jsonText("{'apps': [{'slug': 'a', 'name': 'A', 'trendingRank': 2},"
                            "            {'slug': 'b', 'name': 'B'}, {'slug': 'c', 'name': 'C', 'trendingRank': 2},"
                            "            {'slug': 'd', 'name': 'D', 'trendingRank': 1}, {'slug': 'e', 'name': 'E', "
                            "'trendingRank': -3}]}"));
        QCOMPARE(ids(CatalogQueries::trending(apps)), split("e,d,a,c"));
        // Installed apps are given by name, not by id. The first query below is the trending list
        // without installed apps, which removes a; the second keeps installed apps in document
        // order, and so includes b although it has no rank.
        const QSet<QString> installed{QStringLiteral("A"), QStringLiteral("B")};
        QCOMPARE(ids(CatalogQueries::quorvaneApps(apps, installed)), split("e,d,c"));
        QCOMPARE(ids(CatalogQueries::downloadedApps(apps, installed)), split("a,b"));
        // Names match exactly, case included.
        QCOMPARE(ids(CatalogQueries::downloadedApps(apps, {QStringLiteral("a")})), QStringList());
    }

    // The lookup returns a pointer into the list it is given, so that list must outlive the
    // pointer. An id that is not found gives a null pointer.
    void appById() {
        const QList<CatalogApp> apps =
            appsOf(jsonText("{'apps': [{'slug': 'a', 'name': 'First'}, {'slug': 'b', 'name': 'B'},"
                            "          {'slug': 'a', 'name': 'Second'}]}"));
        QCOMPARE(CatalogQueries::app(apps, QStringLiteral("b")), &apps.at(1));
        // When two apps share an id, the first in the list wins.
        QCOMPARE(CatalogQueries::app(apps, QStringLiteral("a"))->name, QStringLiteral("First"));
        // Ids match with their case, and an empty id finds nothing.
        QVERIFY(!CatalogQueries::app(apps, QStringLiteral("A")));
        QVERIFY(!CatalogQueries::app(apps, QString()));
    }

    void category() {
        const QList<CatalogApp> apps = appsOf(searchShelf);
        QCOMPARE(ids(CatalogQueries::appsIn(apps, AppCategory::privacy)), split("vpn,lock"));
        // No app in this document maps to aiTools, and the query answers with an empty list.
        QCOMPARE(ids(CatalogQueries::appsIn(apps, AppCategory::aiTools)), QStringList());
    }

    void search_data() {
        QTest::addColumn<QString>("query");
        QTest::addColumn<QStringList>("expected");
        // The query is trimmed first, and an empty one does not filter.
        QTest::newRow("spaces only: everything") << QStringLiteral("  \n ") << split("vpn,notes,paint,cafe,lock");
        // Neither text of these two apps contains "privacy" ("Private by default" does not), so
        // the match comes from the category title.
        QTest::newRow("category title, any name") << QStringLiteral("privacy") << split("vpn,lock");
        QTest::newRow("trimmed, any case") << QStringLiteral("  NOTES ") << split("notes");
        QTest::newRow("in the tagline") << QStringLiteral("brew") << split("cafe");
        QTest::newRow("accented letters") << QStringLiteral("CAFÉ") << split("cafe");
        // Case is ignored but accents are not: "CAFÉ" finds "Café Timer" and plain "cafe" does
        // not.
        QTest::newRow("unaccented does not match accented") << QStringLiteral("cafe") << QStringList();
        // The notes app matches through its category alone. The cafe app matches through its
        // tagline and its category and is still listed once.
        QTest::newRow("category Focus matches by title") << QStringLiteral("focus") << split("notes,cafe");
        QTest::newRow("nothing") << QStringLiteral("zebra") << QStringList();
    }

    void search() {
        QFETCH(QString, query);
        QFETCH(QStringList, expected);
        QCOMPARE(ids(CatalogQueries::search(appsOf(searchShelf), query)), expected);
    }

    // Search has to lower its text by the rules of the default locale. Locale-independent lowering
    // turns İ into an i followed by a combining dot, and then "izmir" would not be found.
    void searchFollowsTurkishCaseRules() {
        // A QLocale made without arguments holds the current default, so it has to be taken before
        // the default changes.
        const QLocale previous;
        QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));
        const QList<CatalogApp> apps = appsOf(jsonText("{'apps': [{'slug': 'i', 'name': 'İzmir Notes'}]}"));
        // Turkish lowers İ to i, so the dotted capital matches a plain i.
        QCOMPARE(ids(CatalogQueries::search(apps, QStringLiteral("izmir"))), split("i"));
        // The default locale belongs to the whole process, and the tests that follow would
        // otherwise run under Turkish rules.
        QLocale::setDefault(previous);
    }

    // An update is listed when an installed app that is not coming soon has two known versions
    // whose texts differ. Nothing is parsed or ordered, so "1.4" against "1.4.0" counts as a
    // difference.
    void versionRule_data() {
        QTest::addColumn<QString>("shelfVersion");     // empty: none on the shelf
        QTest::addColumn<QString>("installedVersion"); // "-": no readable version
        QTest::addColumn<bool>("installed");
        QTest::addColumn<bool>("comingSoon");
        QTest::addColumn<bool>("listed");
        QTest::newRow("same version") << QStringLiteral("1.4") << QStringLiteral("1.4") << true << false << false;
        QTest::newRow("1.4 installed, 1.4.0 on the shelf")
            << QStringLiteral("1.4.0") << QStringLiteral("1.4") << true << false << true;
        // An installed 2.0 against 1.9 on the shelf is listed too, because the rule asks for
        // difference and not for a higher number.
        QTest::newRow("installed is newer") << QStringLiteral("1.9") << QStringLiteral("2.0") << true << false << true;
        QTest::newRow("case differs") << QStringLiteral("1.0b") << QStringLiteral("1.0B") << true << false << true;
        QTest::newRow("no readable installed version")
            << QStringLiteral("1.4") << QStringLiteral("-") << true << false << false;
        QTest::newRow("no shelf version") << QStringLiteral("") << QStringLiteral("1.4") << true << false << false;
        QTest::newRow("not installed") << QStringLiteral("1.5") << QStringLiteral("1.4") << false << false << false;
        QTest::newRow("coming soon") << QStringLiteral("1.5") << QStringLiteral("1.4") << true << true << false;
    }

    // Builds one app from the row and asks both forms of the query, which must agree: the test for
    // a single app and the filtered list.
    void versionRule() {
        QFETCH(QString, shelfVersion);
        QFETCH(QString, installedVersion);
        QFETCH(bool, installed);
        QFETCH(bool, comingSoon);
        QFETCH(bool, listed);
        CatalogApp app;
        app.id = QStringLiteral("notes");
        app.name = QStringLiteral("Notes");
        app.comingSoon = comingSoon;
        // An empty column leaves app.version unset, which is the "no shelf version" case and not a
        // version with empty text.
        if (!shelfVersion.isEmpty())
            app.version = shelfVersion;
        const QSet<QString> names = installed ? QSet<QString>{app.name} : QSet<QString>{};
        // Stands in for reading the installed version by app name. The "-" of the row becomes
        // nullopt, as does a name other than the app's.
        const auto versionOf = [&](const QString& name) -> std::optional<QString> {
            if (name != app.name || installedVersion == u"-")
                return std::nullopt;
            return installedVersion;
        };
        QCOMPARE(CatalogQueries::needsUpdate(app, names, versionOf), listed);
        QCOMPARE(CatalogQueries::appsNeedingUpdate({app}, names, versionOf).size(), listed ? 1 : 0);
    }
};

QTEST_GUILESS_MAIN(TestCatalogQueries)
#include "tst_catalogqueries.moc"
