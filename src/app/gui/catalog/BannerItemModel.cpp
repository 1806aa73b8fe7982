/*
 * Builds the carousel's cards from the app list and serves them to the view by role. Each row
 * holds its own id and app; the texts, colours and artwork address are worked out by FeaturedHero
 * whenever a role is read. The clone row carries the first app's data, so both cards read alike
 * except for their id and clone flag.
 */
#include "BannerItemModel.h"

#include "FeaturedHero.h"

BannerItemModel::BannerItemModel(QObject* parent)
    : InPlaceListModel(parent) {}

QString BannerItemModel::loopCloneId(const QList<CatalogApp>& apps) {
    return apps.isEmpty() ? QString() : apps.first().id + QStringLiteral("__bannerLoop");
}

QList<BannerItemModel::Item> BannerItemModel::itemsFor(const QList<CatalogApp>& apps) {
    QList<Item> items;
    items.reserve(apps.size() + 1);
    for (const CatalogApp& app : apps)
        items.append({app.id, app, false});
    // The clone's row equals the number of apps, which BannerCarousel::selectedItemIndex relies
    // on. A single app gets no clone, as there is nothing to rotate to.
    if (apps.size() >= 2)
        items.append({loopCloneId(apps), apps.first(), true});
    return items;
}

void BannerItemModel::setApps(const QList<CatalogApp>& apps) {
    // Rows are matched by position, not by id: when 3 apps become 4 by adding one at the end, row
    // 3 changes from the clone to the new app and a new clone is inserted as row 4.
    replaceList(m_items, itemsFor(apps));
}

int BannerItemModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(m_items.size());
}

QVariant BannerItemModel::data(const QModelIndex& index, int role) const {
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const Item& item = m_items.at(index.row());
    switch (role) {
    case IdRole:
        return item.id;
    case AppRole:
        return QVariant::fromValue(item.app);
    case IsLoopCloneRole:
        return item.isLoopClone;
    case HeadlineRole:
        return FeaturedHero::headline(item.app);
    case CaptionRole:
        return FeaturedHero::caption(item.app);
    case RatingLineRole:
        return FeaturedHero::ratingLine(item.app);
    case BannerSourceRole:
        return FeaturedHero::bannerSource(item.app);
    case ShowsInstallRole:
        return item.app.bannerShowsInstall;
    case BackgroundColorsRole:
        return QVariant::fromValue(FeaturedHero::backgroundColors(item.app));
    default:
        return {};
    }
}

QHash<int, QByteArray> BannerItemModel::roleNames() const {
    return {{IdRole, "itemId"},
            {AppRole, "app"},
            {IsLoopCloneRole, "isLoopClone"},
            {HeadlineRole, "headline"},
            {CaptionRole, "caption"},
            {RatingLineRole, "ratingLine"},
            {BannerSourceRole, "bannerSource"},
            {ShowsInstallRole, "showsInstall"},
            {BackgroundColorsRole, "backgroundColors"}};
}
