/*
 * Offers a list of catalog apps to views, one row per app. A new list goes through the in-place
 * replacement of the base class, and the signals follow once the rows are up to date. Role values
 * come from a static function, so other models can answer the same roles.
 */
#include "AppListModel.h"

AppListModel::AppListModel(QObject* parent)
    : InPlaceListModel(parent) {}

void AppListModel::setApps(const QList<CatalogApp>& apps) {
    if (apps == m_apps)
        return;
    // Read before the replacement: three apps swapped for three others emit appsChanged but not
    // countChanged.
    const int oldCount = count();
    replaceList(m_apps, apps);
    if (oldCount != count())
        Q_EMIT countChanged();
    Q_EMIT appsChanged();
}

int AppListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : count();
}

QVariant AppListModel::data(const QModelIndex& index, int role) const {
    // Keeps a stale or foreign index from reaching `at`, which needs a row in range.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    return appData(m_apps.at(index.row()), role);
}

QVariant AppListModel::appData(const CatalogApp& app, int role) {
    switch (role) {
    case AppRole:
        return QVariant::fromValue(app);
    case IdRole:
        return app.id;
    case Qt::DisplayRole:
    case NameRole:
        return app.name;
    case TaglineRole:
        return app.tagline;
    case CategoryRole:
        return app.categoryTitle();
    case IconUrlRole:
        return app.iconUrlText();
    default:
        return {};
    }
}

QHash<int, QByteArray> AppListModel::roleNames() const {
    return appRoleNames();
}

QHash<int, QByteArray> AppListModel::appRoleNames() {
    return {{AppRole, "app"},         {IdRole, "appId"},          {NameRole, "name"},
            {TaglineRole, "tagline"}, {CategoryRole, "category"}, {IconUrlRole, "iconUrl"}};
}
