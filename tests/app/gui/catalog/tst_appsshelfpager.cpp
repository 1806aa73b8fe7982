/*
 * Checks how AppsShelfPager cuts a flat list of apps into model rows, where a row is a page, a
 * page is a list of columns and a column a list of cells. The helpers make numbered apps and
 * flatten a page's role data into short strings, so that expected layouts can be written as text.
 * Unless a test changes it, a page holds two columns of three rows, six apps in all. Where a
 * QAbstractItemModelTester is attached, it fails the test when the model's signals and contents
 * disagree.
 */
#include "gui/catalog/AppsShelfPager.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTest>

namespace {
// Ids count up from 0. A prefix for lists that describe() reads must be three characters long,
// because that function cuts off three.
QList<CatalogApp> appsNamed(int count, const QString& prefix = u"app"_qs) {
    QList<CatalogApp> apps;
    for (int i = 0; i < count; ++i) {
        CatalogApp app;
        app.id = prefix + QString::number(i);
        app.name = app.id;
        apps.append(app);
    }
    return apps;
}

// "0,1,2|3,4,5": the apps of each column of a page, by the number in their id.
QString describe(const AppsShelfPager& pager, int page) {
    QStringList columns;
    // An index past the last page has no columns and reads as an empty string, not as an error.
    const QVariantList cells = pager.data(pager.index(page), AppsShelfPager::ColumnsRole).toList();
    for (const QVariant& column : cells) {
        QStringList ids;
        for (const QVariant& cell : column.toList())
            ids.append(cell.toMap().value(u"app"_qs).value<CatalogApp>().id.mid(3));
        columns.append(ids.join(u','));
    }
    return columns.join(u'|');
}

// "yyn": which rows of a column draw the hairline under them.
QString dividers(const AppsShelfPager& pager, int page, int column) {
    QString marks;
    const QVariantList columns = pager.data(pager.index(page), AppsShelfPager::ColumnsRole).toList();
    // at() needs a column that exists: with seven apps, page 1 has column 0 and nothing after it.
    for (const QVariant& cell : columns.at(column).toList())
        marks.append(cell.toMap().value(u"showsDivider"_qs).toBool() ? u'y' : u'n');
    return marks;
}
} // namespace

class TestAppsShelfPager : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void paging_data() {
        QTest::addColumn<int>("appCount");
        QTest::addColumn<QStringList>("pages");
        QTest::addColumn<QList<bool>>("fillers");
        QTest::newRow("empty") << 0 << QStringList{} << QList<bool>{};
        // The filler is reported by a role of its own and never appears as a cell, so the page
        // text stays "0".
        QTest::newRow("one app, one column and the filler") << 1 << QStringList{u"0"_qs} << QList<bool>{true};
        QTest::newRow("six apps fill one page") << 6 << QStringList{u"0,1,2|3,4,5"_qs} << QList<bool>{false};
        QTest::newRow("seven apps: 3+3, then 1 and the filler")
            << 7 << QStringList{u"0,1,2|3,4,5"_qs, u"6"_qs} << QList<bool>{false, true};
        // The filler stands in for a missing column, not for missing rows: page 1 holds 3 + 2 apps
        // in two columns and so needs none.
        QTest::newRow("eleven apps: the last column is short")
            << 11 << QStringList{u"0,1,2|3,4,5"_qs, u"6,7,8|9,10"_qs} << QList<bool>{false, false};
    }

    void paging() {
        QFETCH(int, appCount);
        QFETCH(QStringList, pages);
        QFETCH(QList<bool>, fillers);
        AppsShelfPager pager;
        QAbstractItemModelTester tester{&pager, QAbstractItemModelTester::FailureReportingMode::QtTest};
        pager.setApps(appsNamed(appCount));
        // A failed QCOMPARE leaves the test, so the loop below never asks for a page that the
        // model lacks.
        QCOMPARE(pager.count(), pages.size());
        for (int page = 0; page < pages.size(); ++page) {
            QCOMPARE(describe(pager, page), pages.at(page));
            QCOMPARE(pager.data(pager.index(page), AppsShelfPager::HasFillerRole).toBool(), fillers.at(page));
        }
    }

    // Every row draws the hairline but the last of its column.
    void hairlines() {
        AppsShelfPager pager;
        pager.setApps(appsNamed(11));
        // Eleven apps lie as 3, 3 on page 0 and 3, 2 on page 1, so the last column checked here
        // has two rows.
        QCOMPARE(dividers(pager, 0, 0), u"yyn"_qs);
        QCOMPARE(dividers(pager, 0, 1), u"yyn"_qs);
        QCOMPARE(dividers(pager, 1, 1), u"yn"_qs);
        pager.setApps(appsNamed(7));
        // The seventh app is alone in its column and thus also its last row.
        QCOMPARE(dividers(pager, 1, 0), u"n"_qs);
    }

    // A new list changes the pages in place: views keep their delegates and their page.
    void followsNewListsInPlace() {
        AppsShelfPager pager;
        QAbstractItemModelTester tester{&pager, QAbstractItemModelTester::FailureReportingMode::QtTest};
        pager.setApps(appsNamed(7));
        // The spies are attached after the first list, so they count what the later lists cause
        // and not the first filling.
        QSignalSpy reset(&pager, &QAbstractItemModel::modelReset);
        QSignalSpy inserted(&pager, &QAbstractItemModel::rowsInserted);
        QSignalSpy removed(&pager, &QAbstractItemModel::rowsRemoved);
        QSignalSpy changed(&pager, &QAbstractItemModel::dataChanged);
        QSignalSpy counted(&pager, &AppsShelfPager::countChanged);

        // One more app lands on the second page only.
        pager.setApps(appsNamed(8));
        // Going from 7 to 8 apps turns page 1 from "6" into "6,7" and leaves page 0 as it was, so
        // the one changed range runs from row 1 to row 1.
        QCOMPARE(changed.size(), 1);
        QCOMPARE(changed.at(0).at(0).toModelIndex().row(), 1);
        QCOMPARE(changed.at(0).at(1).toModelIndex().row(), 1);
        QVERIFY(inserted.isEmpty());

        pager.setApps(appsNamed(13));
        // Thirteen apps lie as 6 + 6 + 1, which adds row 2. The signal's arguments are parent,
        // first and last, so at(1) is the first new row.
        QCOMPARE(inserted.size(), 1);
        QCOMPARE(inserted.at(0).at(1).toInt(), 2);
        QCOMPARE(pager.count(), 3);

        pager.setApps(appsNamed(4));
        // Four apps fit on one page, so rows 1 and 2 go in a single removal.
        QCOMPARE(removed.size(), 1);
        QCOMPARE(removed.at(0).at(1).toInt(), 1);
        QCOMPARE(removed.at(0).at(2).toInt(), 2);
        QCOMPARE(describe(pager, 0), u"0,1,2|3"_qs);
        // The count went 2, 2, 3, 1: the step from 7 to 8 apps kept it and must not signal, which
        // leaves two changes.
        QCOMPARE(counted.size(), 2);
        QVERIFY(reset.isEmpty());
    }

    void layoutOfOtherSizes() {
        AppsShelfPager pager;
        QAbstractItemModelTester tester{&pager, QAbstractItemModelTester::FailureReportingMode::QtTest};
        pager.setApps(appsNamed(5));
        pager.setRowsPerColumn(2);
        pager.setColumnsPerPage(1);
        // Five apps in pages of two rows by one column lie as 2 + 2 + 1, so the last page holds
        // app 4 alone.
        QCOMPARE(pager.count(), 3);
        QCOMPARE(describe(pager, 2), u"4"_qs);
        // No page can hold fewer than one row of one column.
        pager.setRowsPerColumn(0);
        pager.setColumnsPerPage(-3);
        QCOMPARE(pager.rowsPerColumn(), 1);
        QCOMPARE(pager.columnsPerPage(), 1);
        // Both sizes were raised to 1, which gives each of the five apps its own page.
        QCOMPARE(pager.count(), 5);
    }

    // Ten thousand apps make their pages without building a cell before it is asked for.
    void longShelf() {
        AppsShelfPager pager;
        pager.setApps(appsNamed(10000));
        // 10000 is 1666 × 6 + 4, so there is one more page after the full ones, and its four apps
        // lie as 3 + 1.
        QCOMPARE(pager.count(), 1667);
        QCOMPARE(describe(pager, 1666), u"9996,9997,9998|9999"_qs);
        QCOMPARE(pager.data(pager.index(1666), AppsShelfPager::ColumnCountRole).toInt(), 2);
    }
};

QTEST_GUILESS_MAIN(TestAppsShelfPager)
#include "tst_appsshelfpager.moc"
