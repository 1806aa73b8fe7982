#pragma once

#include "NotificationCenter.h"

#include <QDBusConnection>
#include <QHash>

// The notification centre of the Linux desktop: org.freedesktop.Notifications on the session bus.
// The client may post when the service answers; there is no permission question to ask. Posting
// again under an identifier replaces the earlier notification (its id goes as replaces_id).
class FreedesktopNotificationCenter : public NotificationCenter {
    Q_OBJECT

public:
    explicit FreedesktopNotificationCenter(QObject* parent = nullptr);
    FreedesktopNotificationCenter(const QDBusConnection& bus, QObject* parent = nullptr);

    void getAuthorizationStatus(StatusHandler handler) override;
    void requestAuthorization() override;
    void add(const QString& identifier, const Content& content) override;
    void remove(const QString& identifier) override;

    // How long a call to the service may take before it counts as not answering.
    static constexpr int callTimeoutMs = 5000;

private:
    struct Posted {
        uint serverId = 0;
        // Bumped by every post and withdrawal, so that a late answer knows it is stale.
        quint64 generation = 0;
    };

    QDBusMessage serviceCall(const QString& method) const;
    void closeOnServer(uint serverId);

    QDBusConnection m_bus;
    QHash<QString, Posted> m_posted;
};
