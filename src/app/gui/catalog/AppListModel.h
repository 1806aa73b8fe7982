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
    // The roles of every list of apps; lists with more roles number theirs from `FirstOwnRole`.
    enum Role { AppRole = Qt::UserRole + 1, IdRole, NameRole, TaglineRole, CategoryRole, IconUrlRole, FirstOwnRole };
    Q_ENUM(Role)

    explicit AppListModel(QObject* parent = nullptr);

    void setApps(const QList<CatalogApp>& apps);
    const QList<CatalogApp>& apps() const { return m_apps; }
    int count() const { return static_cast<int>(m_apps.size()); }

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    // What a row of any list of apps says for `role`; invalid for a role that is not one of these.
    static QVariant appData(const CatalogApp& app, int role);
    static QHash<int, QByteArray> appRoleNames();

Q_SIGNALS:
    void countChanged();
    void appsChanged();

private:
    QList<CatalogApp> m_apps;
};
