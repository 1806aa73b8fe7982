#pragma once

#include "notifications/AppNotification.h"

#include <QAbstractListModel>
#include <QDateTime>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

class CatalogStore;
class Clock;
class NotificationsViewModel;

// The notification list as rows for the bell and the panel. Follows the list in place: a read
// mark changes one row, a new notification inserts one, so the panel keeps its scroll position.
class NotificationListModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The notification rows are made by the application")
    Q_PROPERTY(int count READ count NOTIFY countChanged)
    Q_PROPERTY(int unreadCount READ unreadCount NOTIFY unreadCountChanged)
    Q_PROPERTY(QString subtitle READ subtitle NOTIFY subtitleChanged)

public:
    enum Role {
        IdRole = Qt::UserRole + 1,
        TitleRole,
        BodyRole,
        IsReadRole,
        KindLabelRole,
        // The kind by its stored name ("appUpdate"); the view takes its colours from the theme.
        KindRole,
        KindSymbolRole,
        ActionHintRole,
        RelativeTimeRole,
        ShowsClientIconRole,
        RelatedAppRole,
        HasRelatedAppRole,
    };
    Q_ENUM(Role)

    // Dates are told relative to the time on `clock`.
    NotificationListModel(NotificationsViewModel& list, CatalogStore& catalog, Clock& clock, QObject* parent = nullptr);

    int count() const { return static_cast<int>(m_items.size()); }
    int unreadCount() const;
    QString subtitle() const;
    // The notification shown in `row`, as the row shows it.
    const AppNotification& at(int row) const { return m_items.at(row); }
    // The row of the notification `id`, or -1.
    int rowOf(const QString& id) const;

    Q_INVOKABLE void markRead(const QString& id);
    Q_INVOKABLE void markAllRead();
    // The relative times are read again (the panel calls this when it opens).
    Q_INVOKABLE void refreshTimes();

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

Q_SIGNALS:
    void countChanged();
    void unreadCountChanged();
    void subtitleChanged();

private:
    void sync();
    bool moveInPlace(const QList<AppNotification>& next);
    void notifyTotals(int oldCount, int oldUnread, const QString& oldSubtitle);
    std::optional<int> relatedAppRow(const AppNotification& notification) const;

    NotificationsViewModel& m_list;
    CatalogStore& m_catalog;
    Clock& m_clock;
    QList<AppNotification> m_items;
};
