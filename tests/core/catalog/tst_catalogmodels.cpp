/*
 * Checks the plain value types of the catalog with Qt Test: category words, gradient colours,
 * shelf destinations, app equality, the built-in sample apps, text splitting and icon addresses.
 * Where a slot has a partner ending in _data, Qt Test runs that partner first and then calls the
 * slot once per row, and QFETCH reads the columns by name and type. A column and its QFETCH must
 * therefore change together. The tests share no members, so their order does not matter.
 */
#include "catalog/AppCategory.h"
#include "catalog/CatalogApp.h"
#include "catalog/SampleCatalog.h"
#include "catalog/ShelfDestination.h"
#include "theme/Color.h"

#include <QSet>
#include <QTest>

#include <cmath>

class TestCatalogModels : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Words from a shelf document, with the category each must give. Absent, empty and unknown
    // words are not errors here: they fall back to focus.
    void categoryFromRemote_data() {
        QTest::addColumn<std::optional<QString>>("text");
        QTest::addColumn<AppCategory>("expected");
        // The parameter type turns nullopt, QString() and literals into std::optional<QString>
        // before they are streamed. Qt Test requires a value's type to equal its column's type, so
        // a bare QString would not fit the "text" column.
        const auto row = [](const char* name, std::optional<QString> text, AppCategory expected) {
            QTest::newRow(name) << text << expected;
        };
        row("absent", std::nullopt, AppCategory::focus);
        row("empty", QString(), AppCategory::focus);
        // White space at both ends is dropped and case is ignored, so "  Privacy \n" is read as
        // privacy.
        row("privacy with white space", QStringLiteral("  Privacy \n"), AppCategory::privacy);
        row("creative in capitals", QStringLiteral("CREATIVE"), AppCategory::create);
        row("education", QStringLiteral("education"), AppCategory::create);
        // The create category is reached by "creative" or "education". Its own title is no remote
        // word and falls back like an unknown one.
        row("create is not a remote word", QStringLiteral("Create"), AppCategory::focus);
        row("essentials", QStringLiteral("Essentials"), AppCategory::focus);
        row("productivity", QStringLiteral("productivity"), AppCategory::focus);
        row("dev", QStringLiteral("dev"), AppCategory::build);
        row("build", QStringLiteral("\tBuild"), AppCategory::build);
        // fromRawValue accepts this same text as aiTools, as categoryRawValues checks, so the two
        // parsers must not be merged.
        row("ai tools never from a document", QStringLiteral("AI Tools"), AppCategory::focus);
        row("unknown", QStringLiteral("games"), AppCategory::focus);
    }

    void categoryFromRemote() {
        QFETCH(std::optional<QString>, text);
        QFETCH(AppCategory, expected);
        QCOMPARE(AppCategories::fromRemote(text), expected);
    }

    // The two lists run parallel to AppCategories::all(): index i stands for one category in both.
    // Reordering the categories means reordering both lists.
    void categoryRawValues() {
        const QStringList titles{QStringLiteral("Focus"), QStringLiteral("Privacy"), QStringLiteral("Create"),
                                 QStringLiteral("Build"), QStringLiteral("AI Tools")};
        const QStringList symbols{QStringLiteral("target"), QStringLiteral("lock.shield"),
                                  QStringLiteral("paintbrush.pointed"), QStringLiteral("hammer"),
                                  QStringLiteral("sparkles")};
        // A failed QCOMPARE leaves the function, so the loop's at(i) is reached only with five
        // categories present.
        QCOMPARE(AppCategories::all().size(), 5);
        for (int i = 0; i < 5; ++i) {
            const AppCategory category = AppCategories::all().at(i);
            QCOMPARE(AppCategories::rawValue(category), titles.at(i));
            QCOMPARE(AppCategories::symbolName(category), symbols.at(i));
            QCOMPARE(AppCategories::fromRawValue(titles.at(i)), category);
        }
        // Raw values match exactly. "focus" differs from "Focus" in one letter's case, as "AI
        // tools" does from "AI Tools", and a mismatch gives nullopt instead of the focus fallback
        // of fromRemote.
        QCOMPARE(AppCategories::fromRawValue(QStringLiteral("focus")), std::nullopt);
        QCOMPARE(AppCategories::fromRawValue(QStringLiteral("AI tools")), std::nullopt);
        QCOMPARE(AppCategories::fromRawValue(QString()), std::nullopt);
    }

    // A rejected row still has to fill the three colour columns. Its zeros are placeholders,
    // because gradientPair() returns before fetching them.
    void gradientPair_data() {
        QTest::addColumn<std::optional<QString>>("text");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<double>("red");
        QTest::addColumn<double>("green");
        QTest::addColumn<double>("blue");
        // Each pair of digits is divided by 255: 0x33 is 51 and gives 0.2, 0x66 is 102 and gives
        // 0.4, 0xCC is 204 and gives 0.8.
        QTest::newRow("with hash") << std::optional<QString>(QStringLiteral("#3366CC")) << true << 0.2 << 0.4 << 0.8;
        QTest::newRow("without hash, spaced")
            << std::optional<QString>(QStringLiteral("  3366cc \n")) << true << 0.2 << 0.4 << 0.8;
        // Here the zeros are real expectations, since the row is accepted. Black must stay
        // distinct from a rejected text.
        QTest::newRow("black") << std::optional<QString>(QStringLiteral("#000000")) << true << 0.0 << 0.0 << 0.0;
        QTest::newRow("short form") << std::optional<QString>(QStringLiteral("#FFF")) << false << 0.0 << 0.0 << 0.0;
        // Eight digits are refused as a whole; the last two are neither read as alpha nor cut off.
        QTest::newRow("alpha form") << std::optional<QString>(QStringLiteral("#3366CCFF")) << false << 0.0 << 0.0
                                    << 0.0;
        QTest::newRow("not hexadecimal") << std::optional<QString>(QStringLiteral("#33GG00")) << false << 0.0 << 0.0
                                         << 0.0;
        // This has the right length of six, so counting characters is not enough: a number parser
        // that allows a sign could still read it. Every character has to be a hexadecimal digit.
        QTest::newRow("sign inside") << std::optional<QString>(QStringLiteral("+33660")) << false << 0.0 << 0.0 << 0.0;
        QTest::newRow("colour name") << std::optional<QString>(QStringLiteral("purple")) << false << 0.0 << 0.0 << 0.0;
        // At most one leading hash is taken off; the second one makes the text invalid.
        QTest::newRow("two hashes") << std::optional<QString>(QStringLiteral("##3366CC")) << false << 0.0 << 0.0 << 0.0;
        QTest::newRow("absent") << std::optional<QString>() << false << 0.0 << 0.0 << 0.0;
    }

    void gradientPair() {
        QFETCH(std::optional<QString>, text);
        QFETCH(bool, accepted);
        const auto pair = Color::gradientPair(text);
        QCOMPARE(pair.has_value(), accepted);
        // The optional is empty for a rejected text, so the dereferences below must not be
        // reached.
        if (!accepted)
            return;
        QFETCH(double, red);
        QFETCH(double, green);
        QFETCH(double, blue);
        QCOMPARE(pair->size(), 2);
        // The channels come out of floating-point division and multiplication, so they are
        // compared with a tolerance and not bit for bit.
        const auto near = [](double a, double b) { return std::abs(a - b) < 1e-9; };
        QVERIFY(near(pair->at(0).red, red) && near(pair->at(0).green, green) && near(pair->at(0).blue, blue));
        // The second colour is the first with its channels scaled to 55 percent. For #3366CC the
        // blue goes from 0.8 to 0.44. Alpha is left out of the scaling and stays 1.0 in both.
        QVERIFY(near(pair->at(1).red, red * 0.55) && near(pair->at(1).green, green * 0.55) &&
                near(pair->at(1).blue, blue * 0.55));
        QCOMPARE(pair->at(0).alpha, 1.0);
        QCOMPARE(pair->at(1).alpha, 1.0);
    }

    // The "which" column is an index into the array built in destinations(), so rows and array
    // entries must keep the same numbering.
    void destinations_data() {
        QTest::addColumn<int>("which");
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("title");
        QTest::newRow("explore") << 0 << "explore"
                                 << "Explore";
        QTest::newRow("category with a space") << 1 << "category-AI Tools"
                                               << "AI Tools";
        QTest::newRow("updates") << 2 << "updates"
                                 << "Updates";
        // With no search text the id keeps its trailing dash while the title loses the colon.
        QTest::newRow("empty search") << 3 << "search-"
                                      << "Search";
        QTest::newRow("search") << 4 << "search-vpn"
                                << "Search: vpn";
        // The search text is neither trimmed nor lowered. " VPN " after "Search: " therefore gives
        // two spaces behind the colon.
        QTest::newRow("search kept unchanged") << 5 << "search- VPN "
                                               << "Search:  VPN ";
    }

    void destinations() {
        QFETCH(int, which);
        QFETCH(QString, id);
        QFETCH(QString, title);
        // The order fixes the meaning of "which": 0 is explore, 1 a category, 2 updates, and 3 to
        // 5 are searches.
        const ShelfDestination destinations[] = {
            ShelfDestination::explore(),
            ShelfDestination::category(AppCategory::aiTools),
            ShelfDestination::updates(),
            ShelfDestination::search(QString()),
            ShelfDestination::search(QStringLiteral("vpn")),
            ShelfDestination::search(QStringLiteral(" VPN ")),
        };
        QCOMPARE(destinations[which].id(), id);
        QCOMPARE(destinations[which].title(), title);
    }

    // Destinations are equal when both kind and content agree. The hash has to follow that rule,
    // or a QSet could hold the same destination twice.
    void destinationEquality() {
        QCOMPARE(ShelfDestination::category(AppCategory::build), ShelfDestination::category(AppCategory::build));
        QVERIFY(!(ShelfDestination::category(AppCategory::build) == ShelfDestination::category(AppCategory::focus)));
        // Search text compares with its case, so "a" and "A" are two destinations.
        QVERIFY(!(ShelfDestination::search(QStringLiteral("a")) == ShelfDestination::search(QStringLiteral("A"))));
        QVERIFY(!(ShelfDestination::explore() == ShelfDestination::updates()));
        QCOMPARE(qHash(ShelfDestination::search(QStringLiteral("x"))),
                 qHash(ShelfDestination::search(QStringLiteral("x"))));
        // Three entries go in and the repeated explore collapses, which leaves two.
        const QSet<ShelfDestination> set{ShelfDestination::explore(), ShelfDestination::explore(),
                                         ShelfDestination::category(AppCategory::focus)};
        QCOMPARE(set.size(), 2);
    }

    // Changes one field of a copy at a time, so an inequality can come from that field alone. The
    // fields tried are comingSoon, version and one channel of an icon colour; a field added to
    // CatalogApp is not covered until it gets a step of its own.
    void appEqualityCoversEveryField() {
        const CatalogApp base = SampleCatalog::apps().first();
        CatalogApp other = base;
        QCOMPARE(other, base);
        QCOMPARE(qHash(other), qHash(base));
        other.comingSoon = !base.comingSoon;
        QVERIFY(!(other == base));
        // Without this reset the earlier change would still make the apps unequal, and the next
        // check would pass for the wrong reason.
        other = base;
        other.version = QStringLiteral("1.0");
        QVERIFY(!(other == base));
        other = base;
        // Reaches into the nested colour list, so equality has to compare the channels and not
        // just the number of colours. Index 1 exists because sample apps carry two colours.
        other.iconColors[1].blue += 0.01;
        QVERIFY(!(other == base));
    }

    // Pins the shape of the built-in sample list. Adding, removing or moving a sample app means
    // updating the counts and the rank rule here.
    void sampleCatalogStructure() {
        const QList<CatalogApp>& apps = SampleCatalog::apps();
        QCOMPARE(apps.size(), 13);
        // Both calls must return the same object, not a fresh copy, so the reference taken above
        // refers to one shared list.
        QCOMPARE(&SampleCatalog::apps(), &apps);
        QHash<AppCategory, int> perCategory;
        QSet<QString> ids;
        int heroes = 0;
        for (int i = 0; i < apps.size(); ++i) {
            const CatalogApp& app = apps.at(i);
            ++perCategory[app.category];
            ids.insert(app.id);
            QCOMPARE(app.id, app.id.toLower());
            QVERIFY(!app.name.isEmpty() && !app.tagline.isEmpty() && !app.iconSymbol.isEmpty());
            QVERIFY(app.ratingPercent >= 89 && app.ratingPercent <= 98);
            QCOMPARE(app.platform, QStringLiteral("Linux"));
            QCOMPARE(app.iconColors.size(), 2);
            QVERIFY(app.bannerShowsInstall);
            QVERIFY(app.comingSoon);
            QVERIFY(!app.iconUrl && !app.ratingLabel && !app.bannerImageUrl && !app.version);
            // The first eleven apps are ranked by position, 1 at index 0 up to 11 at index 10; the
            // last two have no rank.
            QCOMPARE(app.trendingRank, i < 11 ? std::optional<int>(i + 1) : std::nullopt);
            // Eyebrow, headline and caption come together or not at all, so the presence of one
            // stands for the three.
            const bool hero = app.heroEyebrow.has_value();
            QCOMPARE(app.heroHeadline.has_value(), hero);
            QCOMPARE(app.heroCaption.has_value(), hero);
            if (hero) {
                ++heroes;
                QVERIFY(app.heroCaption->endsWith(QStringLiteral(" —")));
            }
        }
        // The set drops duplicates, so 13 ids for 13 apps proves that each id is unique.
        QCOMPARE(ids.size(), 13);
        QCOMPARE(heroes, 4);
        // The counts add up to the whole list: 4 + 3 + 3 + 2 + 1 = 13.
        QCOMPARE(perCategory.value(AppCategory::focus), 4);
        QCOMPARE(perCategory.value(AppCategory::privacy), 3);
        QCOMPARE(perCategory.value(AppCategory::create), 3);
        QCOMPARE(perCategory.value(AppCategory::build), 2);
        QCOMPARE(perCategory.value(AppCategory::aiTools), 1);
    }

    // The page shows a description as its paragraphs: the runs of lines between blank lines.
    void paragraphs_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("paragraphs");
        QTest::newRow("empty") << QString() << QStringList();
        // Blank text gives an empty list, not a list holding one empty string.
        QTest::newRow("only blank lines") << QStringLiteral(" \n\t\n") << QStringList();
        QTest::newRow("one line") << QStringLiteral("One.") << QStringList{QStringLiteral("One.")};
        QTest::newRow("two paragraphs") << QStringLiteral("One.\n\nTwo.")
                                        << QStringList{QStringLiteral("One."), QStringLiteral("Two.")};
        QTest::newRow("line breaks inside a paragraph kept")
            << QStringLiteral("One,\nstill one.\n\nTwo.")
            << QStringList{QStringLiteral("One,\nstill one."), QStringLiteral("Two.")};
        // Lines of spaces or tabs count as blank, a run of them is one separator, and the kept
        // paragraphs are trimmed at their ends.
        QTest::newRow("blank lines of spaces, several in a row, at both ends")
            << QStringLiteral("\n  \n One. \n   \n\n\t\nTwo.\n\n")
            << QStringList{QStringLiteral("One."), QStringLiteral("Two.")};

        // The page's bounds: 60 blocks, 20,000 characters; what is left off is marked.
        QStringList sixty(CatalogApp::maximumShownBlocks, QStringLiteral("Paragraph."));
        // The mark is joined to the last block that is shown. It is not an extra entry, so the
        // list still has the maximum length.
        sixty.last().append(u'…');
        QTest::newRow("400,000 short paragraphs") << QStringLiteral("Paragraph.\n\n").repeated(400'000) << sixty;
        // Blank lines after the last shown paragraph hold no content, so nothing counts as cut and
        // no mark is added.
        QStringList exactlySixty(CatalogApp::maximumShownBlocks, QStringLiteral("Paragraph."));
        QTest::newRow("as many paragraphs as shown, nothing cut")
            << QStringLiteral("Paragraph.\n\n").repeated(CatalogApp::maximumShownBlocks) + QStringLiteral("\n  \n")
            << exactlySixty;
        // The mark comes on top of the character limit: 20,000 letters and then the ellipsis.
        QTest::newRow("one paragraph longer than shown")
            << QString(30'000, u'a') + QStringLiteral("\nstill the same paragraph")
            << QStringList{QString(CatalogApp::maximumShownCharacters, u'a') + u'…'};
        // Four paragraphs of 5,000 characters use up the 20,000 exactly, the separators not
        // counted. The fifth is left out, and the fourth carries the mark although it is complete.
        const QString quarter(CatalogApp::maximumShownCharacters / 4, u'b');
        QTest::newRow("the characters run out at a paragraph's end")
            << QStringList(5, quarter).join(QStringLiteral("\n\n"))
            << QStringList{quarter, quarter, quarter, quarter + u'…'};
    }

    void paragraphs() {
        QFETCH(QString, text);
        QFETCH(QStringList, paragraphs);
        QCOMPARE(CatalogApp::paragraphs(text), paragraphs);
    }

    // Unlike paragraphs(), a single line break is enough to start a new entry here. Trimming, the
    // limits and the ellipsis work in the same way.
    void lines_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("blank lines left out") << QStringLiteral(" Faster.\n\n \nSmaller. ")
                                              << QStringList{QStringLiteral("Faster."), QStringLiteral("Smaller.")};
        QStringList sixty(CatalogApp::maximumShownBlocks, QStringLiteral("Fixed."));
        sixty.last().append(u'…');
        QTest::newRow("400,000 lines") << QStringLiteral("Fixed.\n").repeated(400'000) << sixty;
        QTest::newRow("one line longer than shown")
            << QString(30'000, u'c') << QStringList{QString(CatalogApp::maximumShownCharacters, u'c') + u'…'};
    }

    void lines() {
        QFETCH(QString, text);
        QFETCH(QStringList, lines);
        QCOMPARE(CatalogApp::lines(text), lines);
    }

    // An empty "source" stands for an empty QUrl, the result for an address that is absent or not
    // usable.
    void iconSource_data() {
        QTest::addColumn<std::optional<QString>>("iconUrl");
        QTest::addColumn<QString>("source");
        QTest::newRow("absent") << std::optional<QString>() << "";
        QTest::newRow("empty") << std::optional<QString>(QString()) << "";
        QTest::newRow("url") << std::optional<QString>(QStringLiteral("http://127.0.0.1:1/i.png"))
                             << "http://127.0.0.1:1/i.png";
        // A relative path has no base to resolve against here, so it gives no source.
        QTest::newRow("relative") << std::optional<QString>(QStringLiteral("icons/a.png")) << "";
        QTest::newRow("not a url") << std::optional<QString>(QStringLiteral("http://exa mple.com/%zz")) << "";
    }

    void iconSource() {
        QFETCH(std::optional<QString>, iconUrl);
        QFETCH(QString, source);
        CatalogApp app;
        app.iconUrl = iconUrl;
        QCOMPARE(app.iconSource().toString(), source);
    }
};

// Runs the tests with a QCoreApplication and so needs no display. The .moc include below is
// required because the Q_OBJECT class is declared in a .cpp file.
QTEST_GUILESS_MAIN(TestCatalogModels)
#include "tst_catalogmodels.moc"
