/*
 * Serves the dots as a flat list: dotsFor computes a window's dots without touching any model,
 * setDots swaps the stored list, and data hands out each dot's fields by role.
 */
#include "BannerDotModel.h"

#include <QCoreApplication>
#include <algorithm>

BannerDotModel::BannerDotModel(QObject* parent)
    : InPlaceListModel(parent) {}

QList<BannerDotModel::Dot> BannerDotModel::dotsFor(int bannerCount, int windowStart, int selectedIndex,
                                                   int maxVisibleDots) {
    // Six banners with the window at 4 and room for four give clamp(2, 0, 4) = 2 dots, named
    // "Banner 5 of 6" and "Banner 6 of 6"; a start past the last banner gives none.
    const int count = std::clamp(bannerCount - windowStart, 0, maxVisibleDots);
    QList<Dot> dots;
    dots.reserve(count);
    for (int i = 0; i < count; ++i) {
        const int banner = windowStart + i;
        dots.append(
            {banner, banner == selectedIndex,
             QCoreApplication::translate("BannerDotModel", "Banner %1 of %2").arg(banner + 1).arg(bannerCount)});
    }
    return dots;
}

void BannerDotModel::setDots(const QList<Dot>& dots) {
    replaceList(m_dots, dots);
}

int BannerDotModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(m_dots.size());
}

QVariant BannerDotModel::data(const QModelIndex& index, int role) const {
    // Rejects invalid, out-of-range and child indexes, so at() below stays within the list.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const Dot& dot = m_dots.at(index.row());
    switch (role) {
    case BannerIndexRole:
        return dot.bannerIndex;
    case IsActiveRole:
        return dot.isActive;
    case AccessibleNameRole:
        return dot.accessibleName;
    default:
        return {};
    }
}

QHash<int, QByteArray> BannerDotModel::roleNames() const {
    return {{BannerIndexRole, "bannerIndex"}, {IsActiveRole, "isActive"}, {AccessibleNameRole, "accessibleName"}};
}
