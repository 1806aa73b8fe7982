#pragma once

#include "InPlaceListModel.h"
#include "catalog/CatalogApp.h"

#include <QtQml/qqmlregistration.h>

// A list of apps for a view. A new list changes the rows in place: typing in the search keeps the
// rows that stay.
class AppListModel : public InPlaceListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Lists of apps come from the catalog")
    Q_PROPERTY(int count READ count NOTIFY countChanged)
    // The same apps as one list, for views that lay them out themselves (the paged shelf).
    Q_PROPERTY(QList<CatalogApp> list READ apps NOTIFY appsChanged)

public:
    enum Role { AppRole = Qt::UserRole + 1, IdRole, NameRole, TaglineRole, CategoryRole, IconUrlRole };
    Q_ENUM(Role)

    explicit AppListModel(QObject* parent = nullptr);

    void setApps(const QList<CatalogApp>& apps);
    const QList<CatalogApp>& apps() const { return m_apps; }
    int count() const { return static_cast<int>(m_apps.size()); }

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

Q_SIGNALS:
    void countChanged();
    void appsChanged();

private:
    QList<CatalogApp> m_apps;
};
