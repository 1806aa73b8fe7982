#pragma once

#include "catalog/CatalogApp.h"

#include "InPlaceListModel.h"

#include <QVariantList>
#include <QtQml/qqmlregistration.h>

// The pages of a shelf: the apps cut into columns of `rowsPerColumn`, the columns into pages of
// `columnsPerPage`. Apps fill a page column by column, top to bottom. A page's cells are made when
// the view asks for that page, so a long shelf costs only the pages on screen.
class AppsShelfPager : public InPlaceListModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QList<CatalogApp> apps READ apps WRITE setApps NOTIFY appsChanged)
    Q_PROPERTY(int rowsPerColumn READ rowsPerColumn WRITE setRowsPerColumn NOTIFY layoutChanged)
    Q_PROPERTY(int columnsPerPage READ columnsPerPage WRITE setColumnsPerPage NOTIFY layoutChanged)
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    // `columns`: the page's columns, each a list of cells {app, showsDivider}; `hasFiller`: the page
    // holds fewer columns than a full page, so one flexible filler follows them.
    enum Role { ColumnsRole = Qt::UserRole + 1, ColumnCountRole, HasFillerRole };
    Q_ENUM(Role)

    explicit AppsShelfPager(QObject* parent = nullptr);

    const QList<CatalogApp>& apps() const { return m_apps; }
    void setApps(const QList<CatalogApp>& apps);
    int rowsPerColumn() const { return m_rowsPerColumn; }
    void setRowsPerColumn(int rows);
    int columnsPerPage() const { return m_columnsPerPage; }
    void setColumnsPerPage(int columns);

    int count() const { return pageCount(static_cast<int>(m_apps.size())); }
    int columnsOnPage(int page) const;
    // How many apps column `column` of page `page` holds (0 past the end).
    int columnLength(int page, int column) const;
    // The index in `apps` of the app in row `row` of that column.
    int appIndex(int page, int column, int row) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

Q_SIGNALS:
    void appsChanged();
    void layoutChanged();
    void countChanged();

private:
    int appsPerPage() const { return m_rowsPerColumn * m_columnsPerPage; }
    int pageCount(int appCount) const;
    QVariantList columns(int page) const;
    // Brings the pages in line with a new list or layout, page by page.
    void replace(const QList<CatalogApp>& apps, int rows, int columns);

    QList<CatalogApp> m_apps;
    int m_rowsPerColumn = 3;
    int m_columnsPerPage = 2;
};
