#pragma once

#include "catalog/CatalogApp.h"

#include "InPlaceListModel.h"

#include <QtQml/qqmlregistration.h>

// The carousel's cards: one per featured app and, with two apps or more, the loop clone of the
// first app after the last, so that moving on from the last banner looks like moving forward.
class BannerItemModel : public InPlaceListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the banner carousel")

public:
    enum Role {
        IdRole = Qt::UserRole + 1,
        AppRole,
        IsLoopCloneRole,
        HeadlineRole,
        CaptionRole,
        RatingLineRole,
        BannerSourceRole,
        ShowsInstallRole,
        BackgroundColorsRole,
    };
    Q_ENUM(Role)

    struct Item {
        QString id;
        CatalogApp app;
        bool isLoopClone = false;
        friend bool operator==(const Item&, const Item&) = default;
    };

    explicit BannerItemModel(QObject* parent = nullptr);

    static QString loopCloneId(const QList<CatalogApp>& apps);
    static QList<Item> itemsFor(const QList<CatalogApp>& apps);

    void setApps(const QList<CatalogApp>& apps);
    const QList<Item>& items() const { return m_items; }

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

private:
    QList<Item> m_items;
};
