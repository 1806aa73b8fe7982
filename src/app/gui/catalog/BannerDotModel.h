#pragma once

#include "InPlaceListModel.h"

#include <QtQml/qqmlregistration.h>

// The page dots on screen: at most four banners from the window's start, the selected one active.
class BannerDotModel : public InPlaceListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the banner carousel")

public:
    enum Role { BannerIndexRole = Qt::UserRole + 1, IsActiveRole, AccessibleNameRole };
    Q_ENUM(Role)

    struct Dot {
        int bannerIndex = 0;
        bool isActive = false;
        QString accessibleName;
        friend bool operator==(const Dot&, const Dot&) = default;
    };

    explicit BannerDotModel(QObject* parent = nullptr);

    // The dots for `bannerCount` banners, the window starting at `windowStart`.
    static QList<Dot> dotsFor(int bannerCount, int windowStart, int selectedIndex, int maxVisibleDots);

    void setDots(const QList<Dot>& dots);
    const QList<Dot>& dots() const { return m_dots; }

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

private:
    QList<Dot> m_dots;
};
