/*
 * Drives the navigation object the way the window would: rows are picked, text is typed, pages are
 * opened and closed, and the resulting title, texts, page and app list are compared. The two large
 * tables write user actions as short strings, which their test functions translate into calls in
 * order. Every test builds its own catalogue store from the sample apps and hands it to a new
 * navigation, so no state carries over between rows. Only the environment variables set at the
 * start are shared. Where time matters, a clock moved by hand replaces the system's.
 */
#include "ManualClock.h"
#include "TestEnvironment.h"
#include "TestNetwork.h"
#include "catalog/CatalogStore.h"
#include "catalog/SampleCatalog.h"
#include "gui/shell/ShellNavigation.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTest>

// The sidebar's search and rows, the detail area's title and subtitle, and an app's page over them.
class TestShellNavigation : public QObject {
    Q_OBJECT

    std::unique_ptr<TestEnvironment> m_environment;

    // Reads the environment's path, so it can be called only once initTestCase has created the
    // environment.
    QString installRoot() const { return m_environment->path() + u"/Applications"_qs; }

private Q_SLOTS:
    void initTestCase() {
        m_environment = std::make_unique<TestEnvironment>();
        // Set before any test builds a store, so that remote loads go to the local machine and not
        // to a real service.
        qputenv("QUORVANE_API_BASE_URL", "http://127.0.0.1:9");
        qputenv("QUORVANE_INSTALL_ROOT", QFile::encodeName(installRoot()));
    }

    // Each row: where the window starts, what is typed (one edit per entry; "⏎" presses Return,
    // "@Privacy" picks that row), and where it ends with which text in the field.
    void search_data() {
        QTest::addColumn<QString>("start");
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QString>("selection");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("subtitle");
        QTest::addColumn<QString>("emptyText");

        // The field keeps the spaces as typed, while the selection id and the subtitle use the
        // trimmed text.
        QTest::newRow("typing trims") << u"explore"_qs << QStringList{u" abc "_qs} << u"search-abc"_qs << u" abc "_qs
                                      << u"Search results"_qs << u"Matching “abc”"_qs << u"No apps match “abc”."_qs;
        QTest::newRow("return changes nothing further")
            << u"explore"_qs << QStringList{u" abc "_qs, u"⏎"_qs} << u"search-abc"_qs << u" abc "_qs
            << u"Search results"_qs << u"Matching “abc”"_qs << u"No apps match “abc”."_qs;
        // The empty edit comes while a search is selected, so there is a search to leave. In the
        // next row none was ever started, and the category stays.
        QTest::newRow("deleting the last character returns to explore")
            << u"explore"_qs << QStringList{u"a"_qs, u""_qs} << u"explore"_qs << u""_qs << u"Explore"_qs << u""_qs
            << u"No apps match this view yet."_qs;
        // Trimmed, three spaces are nothing to search for: the destination stays, yet the field
        // still shows them, and Return does not change that.
        QTest::newRow("spaces only keep the category")
            << u"category-Focus"_qs << QStringList{u"   "_qs, u"⏎"_qs} << u"category-Focus"_qs << u"   "_qs
            << u"Focus"_qs << u""_qs << u"No apps match this view yet."_qs;
        // A picked row replaces the search as the destination, so its text must not stay behind in
        // the field.
        QTest::newRow("picking a row empties the field")
            << u"explore"_qs << QStringList{u"abc"_qs, u"@category-Privacy"_qs} << u"category-Privacy"_qs << u""_qs
            << u"Privacy"_qs << u""_qs << u"No apps match this view yet."_qs;
        QTest::newRow("another search keeps the text")
            << u"explore"_qs << QStringList{u"ab"_qs, u"abc"_qs} << u"search-abc"_qs << u"abc"_qs
            << u"Search results"_qs << u"Matching “abc”"_qs << u"No apps match “abc”."_qs;
        QTest::newRow("updates") << u"explore"_qs << QStringList{u"@updates"_qs} << u"updates"_qs << u""_qs
                                 << u"Updates"_qs << u""_qs << u"No apps match this view yet."_qs;
        // Starts on updates rather than explore, so that falling back to a default row would be
        // noticed.
        QTest::newRow("an unknown row changes nothing")
            << u"updates"_qs << QStringList{u"@nowhere"_qs} << u"updates"_qs << u""_qs << u"Updates"_qs << u""_qs
            << u"No apps match this view yet."_qs;
    }

    void search() {
        QFETCH(QString, start);
        QFETCH(QStringList, steps);
        CatalogStore catalog(SampleCatalog::apps(), testNetwork(), Clock::system());
        // Declared after the store it is given, so it is destroyed before it.
        ShellNavigation navigation(catalog, Clock::system(), installRoot());
        // Watches the model through all the steps below and reports inconsistent row signals as
        // failures of this test.
        QAbstractItemModelTester tester(navigation.apps(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        navigation.select(start);
        for (const QString& step : steps) {
            // The two markers are tested before plain text, so a step that is "⏎" or begins with
            // "@" can never be typed into the field. An empty step falls through to the last
            // branch and clears the text.
            if (step == u"⏎")
                navigation.submitSearch();
            else if (step.startsWith(u'@'))
                navigation.select(step.mid(1));
            else
                navigation.setSearchText(step);
        }
        // QTEST takes the expected value from the named column of the current row.
        QTEST(navigation.selectionId(), "selection");
        QTEST(navigation.searchText(), "text");
        QTEST(navigation.title(), "title");
        QTEST(navigation.subtitle(), "subtitle");
        QTEST(navigation.emptyText(), "emptyText");
    }

    // An app's page over a destination: each row starts on `start`, takes the steps ("page:x" opens
    // x's page, "back", "@id" picks a row, "type:t" types in the search field) and ends on a page
    // (empty: none) over a destination.
    void page_data() {
        QTest::addColumn<QString>("start");
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("selection");
        // How often pageChanged is emitted by the steps, which also catches signals sent when
        // nothing changed.
        QTest::addColumn<int>("changes");

        QTest::newRow("opened over the screen it came from")
            << u"category-Build"_qs << QStringList{u"page:focus-flow"_qs} << u"focus-flow"_qs << u"category-Build"_qs
            << 1;
        QTest::newRow("back returns to that screen")
            << u"updates"_qs << QStringList{u"page:focus-flow"_qs, u"back"_qs} << QString() << u"updates"_qs << 2;
        // Open, replace and close make three changes. Pages do not stack: one step back skips the
        // first page and lands on the screen beneath.
        QTest::newRow("another page replaces it; back still returns to the screen")
            << u"explore"_qs << QStringList{u"page:focus-flow"_qs, u"page:vault-keeper"_qs, u"back"_qs} << QString()
            << u"explore"_qs << 3;
        QTest::newRow("the same page again changes nothing")
            << u"explore"_qs << QStringList{u"page:focus-flow"_qs, u"page:focus-flow"_qs} << u"focus-flow"_qs
            << u"explore"_qs << 1;
        QTest::newRow("a sidebar row closes it")
            << u"explore"_qs << QStringList{u"page:focus-flow"_qs, u"@updates"_qs} << QString() << u"updates"_qs << 2;
        // The page's category link, to the screen it came from.
        QTest::newRow("its own screen's row closes it too")
            << u"category-Focus"_qs << QStringList{u"page:focus-flow"_qs, u"@category-Focus"_qs} << QString()
            << u"category-Focus"_qs << 2;
        // The first change opens the page and the second closes it as the text turns the
        // destination into a search.
        QTest::newRow("typing a search closes it")
            << u"explore"_qs << QStringList{u"page:focus-flow"_qs, u"type:ab"_qs} << QString() << u"search-ab"_qs << 2;
        // Return in the search field.
        QTest::newRow("return opens the first result")
            << u"explore"_qs << QStringList{u"type:tide"_qs, u"return"_qs} << u"tidewater"_qs << u"search-tide"_qs << 1;
        // Three changes: brushline opens, typing closes it, and Return opens tidewater. The search
        // stays selected beneath the page.
        QTest::newRow("typed over a page, return opens the first result")
            << u"explore"_qs << QStringList{u"page:brushline"_qs, u"type:tide"_qs, u"return"_qs} << u"tidewater"_qs
            << u"search-tide"_qs << 3;
        QTest::newRow("return without a result opens nothing")
            << u"explore"_qs << QStringList{u"type:zzzz"_qs, u"return"_qs} << QString() << u"search-zzzz"_qs << 0;
        // With no search text there is no first result to open, although the category itself lists
        // apps.
        QTest::newRow("return with an empty field stays on the category")
            << u"category-Focus"_qs << QStringList{u"return"_qs} << QString() << u"category-Focus"_qs << 0;
        QTest::newRow("back without a page changes nothing")
            << u"explore"_qs << QStringList{u"back"_qs} << QString() << u"explore"_qs << 0;
    }
    void page() {
        QFETCH(QString, start);
        QFETCH(QStringList, steps);
        CatalogStore catalog(SampleCatalog::apps(), testNetwork(), Clock::system());
        ShellNavigation navigation(catalog, Clock::system(), installRoot());
        navigation.select(start);
        // Created after the start row is selected, so that only the steps are counted.
        QSignalSpy changes(&navigation, &ShellNavigation::pageChanged);
        for (const QString& step : steps) {
            // Both prefixes, "page:" and "type:", are five characters long, hence mid(5) in either
            // branch. A step that matches no branch is silently ignored, so a misspelt one shows
            // only in the results.
            if (step.startsWith(u"page:"))
                navigation.openPage(step.mid(5));
            else if (step == u"back")
                navigation.closePage();
            else if (step.startsWith(u'@'))
                navigation.select(step.mid(1));
            else if (step.startsWith(u"type:"))
                navigation.setSearchText(step.mid(5));
            else if (step == u"return")
                navigation.openFirstResult();
        }
        QTEST(navigation.pageSlug(), "page");
        QTEST(navigation.selectionId(), "selection");
        // The column was declared as int, and QTEST needs the actual value in the column's own
        // type.
        QTEST(int(changes.count()), "changes");
    }

    void lastChecked_data() {
        QTest::addColumn<int>("secondsAgo"); // -1: never
        QTest::addColumn<QString>("text");
        QTest::newRow("never") << -1 << QString();
        QTest::newRow("now") << 20 << u"Last checked just now"_qs;
        // 90 seconds are one full minute and a half; the text counts just the full one. Likewise
        // 3660 seconds below read as an hour.
        QTest::newRow("a minute") << 90 << u"Last checked a minute ago"_qs;
        QTest::newRow("minutes") << 5 * 60 << u"Last checked 5 minutes ago"_qs;
        QTest::newRow("an hour") << 3600 + 60 << u"Last checked an hour ago"_qs;
        QTest::newRow("hours") << 3 * 3600 << u"Last checked 3 hours ago"_qs;
    }

    void lastChecked() {
        QFETCH(int, secondsAgo);
        // A fixed moment in UTC keeps the result free of the machine's clock and time zone.
        const QDateTime now(QDate(2027, 1, 4), QTime(18, 0), Qt::UTC);
        // The table's -1 becomes an empty optional, which must give an empty text.
        const std::optional<QDateTime> checked =
            secondsAgo < 0 ? std::nullopt : std::optional<QDateTime>(now.addSecs(-secondsAgo));
        QTEST(ShellNavigation::lastCheckedText(checked, now), "text");
    }

    // Opening the updates screen checks at once, then at most once a minute; "Check Now" always.
    void openingUpdatesChecks() {
        ManualClock clock;
        CatalogStore catalog(SampleCatalog::apps(), testNetwork(), clock);
        ShellNavigation navigation(catalog, clock, installRoot());
        navigation.select(QStringLiteral("updates"));
        // No event loop runs between the selection and this line, so the load has to begin within
        // select itself.
        QVERIFY(catalog.isLoadingRemote());
        QVERIFY(navigation.checkingUpdates());
        // The load must end first: while it runs, the later checks could not tell whether another
        // one was started.
        QTRY_VERIFY_WITH_TIMEOUT(!catalog.isLoadingRemote(), 20000);
        // Leaving and coming back opens the screen anew. The clock has not moved, so no second
        // load may start.
        navigation.select(QStringLiteral("explore"));
        navigation.select(QStringLiteral("updates"));
        QVERIFY(!catalog.isLoadingRemote());
        // Moves the clock by exactly the interval, so the check is already due at the limit and
        // not only past it.
        clock.advance(ShellNavigation::updatesCheckInterval);
        navigation.select(QStringLiteral("explore"));
        navigation.select(QStringLiteral("updates"));
        QVERIFY(catalog.isLoadingRemote());
        QTRY_VERIFY_WITH_TIMEOUT(!catalog.isLoadingRemote(), 20000);
        // Asked for directly, a check starts although the clock has not moved since the last one.
        navigation.checkForAppUpdates();
        QVERIFY(catalog.isLoadingRemote());
        QTRY_VERIFY_WITH_TIMEOUT(!catalog.isLoadingRemote(), 20000);
    }

    void emptySearchSubtitle() {
        QCOMPARE(ShellNavigation::subtitle(ShelfDestination::search(QString())), u"All apps"_qs);
        QCOMPARE(ShellNavigation::title(ShelfDestination::search(QString())), u"Search results"_qs);
    }

    // A shelf's "See All": every app, under "All apps", with the search field emptied.
    void showAll() {
        CatalogStore catalog(SampleCatalog::apps(), testNetwork(), Clock::system());
        ShellNavigation navigation(catalog, Clock::system(), installRoot());
        // Text is typed first so that the emptied field below proves something.
        navigation.setSearchText(u"focus"_qs);
        navigation.showAll();
        // Still a search, although the field is empty. Deleting the text by hand leads to explore
        // instead, as the search table shows.
        QCOMPARE(navigation.kind(), ShellNavigation::Kind::Search);
        QCOMPARE(navigation.searchText(), QString());
        QCOMPARE(navigation.subtitle(), u"All apps"_qs);
        QCOMPARE(navigation.apps()->rowCount(), int(catalog.apps().size()));
    }

    void listsTheDestinationsApps() {
        CatalogStore catalog(SampleCatalog::apps(), testNetwork(), Clock::system());
        ShellNavigation navigation(catalog, Clock::system(), installRoot());
        QAbstractItemModelTester tester(navigation.apps(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        // The rows change in place, never all at once: a view keeps the rows that stay.
        QSignalSpy resets(navigation.apps(), &QAbstractItemModel::modelReset);
        QSignalSpy removed(navigation.apps(), &QAbstractItemModel::rowsRemoved);
        // Nothing has been selected yet: a new navigation starts out listing the whole catalogue
        // in its own order.
        QCOMPARE(navigation.apps()->apps(), catalog.apps());
        navigation.select(u"category-Build"_qs);
        QCOMPARE(navigation.apps()->apps(), catalog.appsIn(AppCategory::build));
        // Shows that rows really were taken out, so the absence of resets below is not due to an
        // idle model.
        QVERIFY(!removed.isEmpty());
        navigation.setSearchText(u"t"_qs);
        QCOMPARE(navigation.apps()->apps(), catalog.search(u"t"_qs));
        navigation.setSearchText(u"zzzz-no-such-app"_qs);
        QCOMPARE(navigation.apps()->count(), 0);
        // Covers all the moves above, even the one that leaves the list empty.
        QCOMPARE(resets.count(), 0);
    }

    void sidebarRows() {
        CatalogStore catalog(SampleCatalog::apps(), testNetwork(), Clock::system());
        ShellNavigation navigation(catalog, Clock::system(), installRoot());
        QStringList titles;
        QStringList symbols;
        for (const QVariant& row : navigation.rows()) {
            titles.append(row.toMap().value(u"title"_qs).toString());
            symbols.append(row.toMap().value(u"symbol"_qs).toString());
        }
        // The parentheses around the list keep the macro from splitting its arguments at the
        // commas inside the braces. The comparison fixes the order of the rows as well as their
        // names.
        QCOMPARE(titles, (QStringList{u"Explore"_qs, u"Focus"_qs, u"Privacy"_qs, u"Create"_qs, u"Build"_qs,
                                      u"AI Tools"_qs, u"Updates"_qs}));
        QCOMPARE(symbols, (QStringList{u"square.grid.2x2"_qs, u"target"_qs, u"lock.shield"_qs, u"paintbrush.pointed"_qs,
                                       u"hammer"_qs, u"sparkles"_qs, u"arrow.down.circle"_qs}));
        // Nothing installed: no badge.
        QCOMPARE(navigation.updatesBadge(), QString());
    }
};

// Runs with a core application only; navigation and its list model are tested without any window.
QTEST_GUILESS_MAIN(TestShellNavigation)
#include "tst_shellnavigation.moc"
