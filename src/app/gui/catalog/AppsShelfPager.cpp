/*
 * Cuts a flat list of apps into pages and serves each page as one model row, with its cells built
 * on request from the list. The setters hand a new list or layout to replace() before any member
 * changes, because it compares old pages with new ones and stores the values itself. It resets the
 * model for a new layout and updates single rows for a new list. Lengths and indexes share one
 * order: down a column, then across the page, then on to the next page.
 */
#include "AppsShelfPager.h"

#include <QVariantMap>

#include <algorithm>

AppsShelfPager::AppsShelfPager(QObject* parent)
    : InPlaceListModel(parent) {}

void AppsShelfPager::setApps(const QList<CatalogApp>& apps) {
    if (apps == m_apps)
        return;
    replace(apps, m_rowsPerColumn, m_columnsPerPage);
    Q_EMIT appsChanged();
}

// Fewer than one row or column would make no page at all; such a layout is taken as one.
void AppsShelfPager::setRowsPerColumn(int rows) {
    rows = std::max(rows, 1);
    if (rows == m_rowsPerColumn)
        return;
    replace(m_apps, rows, m_columnsPerPage);
    Q_EMIT layoutChanged();
}

void AppsShelfPager::setColumnsPerPage(int columns) {
    columns = std::max(columns, 1);
    if (columns == m_columnsPerPage)
        return;
    replace(m_apps, m_rowsPerColumn, columns);
    Q_EMIT layoutChanged();
}

int AppsShelfPager::pageCount(int appCount) const {
    // Rounds up. With 6 apps a page, 13 apps give (13 + 5) / 6 = 3 pages, and 0 apps give 5 / 6 =
    // 0.
    return (appCount + appsPerPage() - 1) / appsPerPage();
}

int AppsShelfPager::columnLength(int page, int column) const {
    if (page < 0 || column < 0 || column >= m_columnsPerPage)
        return 0;
    // With 8 apps in 2 columns of 3, column 0 of page 1 starts at 6 and holds 2. Column 1 starts
    // at 9, and 8 - 9 = -1 is clamped to 0. The wide type keeps the product from overflowing for a
    // large page number.
    const qsizetype first = static_cast<qsizetype>(page) * appsPerPage() + qsizetype{column} * m_rowsPerColumn;
    return static_cast<int>(std::clamp<qsizetype>(m_apps.size() - first, 0, m_rowsPerColumn));
}

int AppsShelfPager::columnsOnPage(int page) const {
    int columns = 0;
    // Columns fill in order, so the first empty one ends the page.
    while (columns < m_columnsPerPage && columnLength(page, columns) > 0)
        ++columns;
    return columns;
}

int AppsShelfPager::appIndex(int page, int column, int row) const {
    // Does no range check: `row` must lie below columnLength() for that page and column. Page 1,
    // column 0, row 1 with 3 rows and 2 columns is 6 + 0 + 1 = 7.
    return page * appsPerPage() + column * m_rowsPerColumn + row;
}

QVariantList AppsShelfPager::columns(int page) const {
    QVariantList result;
    for (int column = 0; column < m_columnsPerPage; ++column) {
        const int length = columnLength(page, column);
        if (length == 0)
            break;
        QVariantList cells;
        for (int row = 0; row < length; ++row) {
            cells.append(
                QVariantMap{{QStringLiteral("app"), QVariant::fromValue(m_apps.at(appIndex(page, column, row)))},
                            {QStringLiteral("showsDivider"), row < length - 1}});
        }
        // The explicit QVariant keeps the column as one element. Appending the bare list would add
        // its cells one by one to the result.
        result.append(QVariant(cells));
    }
    return result;
}

void AppsShelfPager::replace(const QList<CatalogApp>& apps, int rows, int columns) {
    // Taken before anything is stored, since both read the members that change below.
    const int oldPages = count();
    const int oldPerPage = appsPerPage();
    const int newPerPage = rows * columns;
    const int newPages = (static_cast<int>(apps.size()) + newPerPage - 1) / newPerPage;
    const auto slice = [](const QList<CatalogApp>& list, int page, int perPage) {
        const qsizetype first = static_cast<qsizetype>(page) * perPage;
        return list.mid(first, std::min<qsizetype>(perPage, list.size() - first));
    };
    const bool sameLayout = rows == m_rowsPerColumn && columns == m_columnsPerPage;
    if (!sameLayout) {
        // Another layout (a wider shelf shows more columns) changes every page: the views make
        // them anew rather than update pages whose cells all move.
        beginResetModel();
        // List and layout change together between the two reset calls, so a view does not see the
        // new list cut by the old layout.
        m_apps = apps;
        m_rowsPerColumn = rows;
        m_columnsPerPage = columns;
        endResetModel();
        if (newPages != oldPages)
            Q_EMIT countChanged();
        return;
    }
    // The layout is the same here, so both slices have equal size. With 6 apps a page, an app
    // inserted at index 7 leaves page 0 untouched. The comparison reads the old `m_apps`, which is
    // why storing the new list is handed over as a step of its own.
    replaceRows(
        oldPages, newPages, [&](int page) { return slice(m_apps, page, oldPerPage) != slice(apps, page, newPerPage); },
        [&] { m_apps = apps; });
    if (newPages != oldPages)
        Q_EMIT countChanged();
}

int AppsShelfPager::rowCount(const QModelIndex& parent) const {
    // A flat list: a valid parent is a page, and pages have no children.
    return parent.isValid() ? 0 : count();
}

QVariant AppsShelfPager::data(const QModelIndex& index, int role) const {
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    switch (role) {
    case ColumnsRole:
        return columns(index.row());
    case ColumnCountRole:
        return columnsOnPage(index.row());
    case HasFillerRole:
        return columnsOnPage(index.row()) < m_columnsPerPage;
    default:
        return {};
    }
}

QHash<int, QByteArray> AppsShelfPager::roleNames() const {
    return {{ColumnsRole, "columns"}, {ColumnCountRole, "columnCount"}, {HasFillerRole, "hasFiller"}};
}
