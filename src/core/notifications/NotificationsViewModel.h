#pragma once

#include "AppNotification.h"
#include "NotificationDerivationInput.h"

#include <QList>
#include <QObject>

#include <memory>

class AuthSession;
class CatalogStore;
class ClientUpdateManager;
class NotificationServicing;

// The in-app notification list that the chip's badge and the panel show, newest first. Refreshed
// from the live session, catalog and update state; read marks are saved at once.
class NotificationsViewModel : public QObject {
    Q_OBJECT
    Q_PROPERTY(QList<AppNotification> items READ items NOTIFY itemsChanged)
    Q_PROPERTY(int unreadCount READ unreadCount NOTIFY itemsChanged)

public:
    explicit NotificationsViewModel(std::unique_ptr<NotificationServicing> service, QObject* parent = nullptr);
    ~NotificationsViewModel() override;

    const QList<AppNotification>& items() const { return m_items; }
    int unreadCount() const;

    // The snapshot the list is derived from.
    static NotificationDerivationInput snapshot(const AuthSession& session, const CatalogStore& catalog,
                                                const ClientUpdateManager& clientUpdates);
    void refresh(const AuthSession& session, const CatalogStore& catalog, const ClientUpdateManager& clientUpdates);
    void refresh(const NotificationDerivationInput& input);

    Q_INVOKABLE void markRead(const QString& id);
    Q_INVOKABLE void markAllRead();

Q_SIGNALS:
    void itemsChanged();

private:
    void setItems(const QList<AppNotification>& items);

    QList<AppNotification> m_items;
    std::unique_ptr<NotificationServicing> m_service;
};
