#pragma once

#include "FreedesktopNotify.h"
#include "NotificationCenter.h"

#include <QDBusConnection>
#include <QHash>

#include <optional>

// The notification centre of the Linux desktop: org.freedesktop.Notifications on the session bus.
// The client may post when the service answers; there is no permission question to ask. Posting
// again under an identifier replaces the earlier notification (its id goes as replaces_id). A body
// is always shown as the words it holds: escaped for a server that reads markup in it.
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
    static constexpr int callTimeoutMs = FreedesktopNotify::callTimeoutMs;

private Q_SLOTS:
    void onActionInvoked(uint serverId, const QString& actionKey);

private:
    // One identifier has at most one Notify on its way: a post made meanwhile waits for its id, so
    // that it replaces the notification instead of showing a second one.
    struct Posted {
        uint serverId = 0;
        bool onItsWay = false;
        bool withdrawn = false;        // the post on its way is to be closed when it lands
        std::optional<Content> queued; // the newest post made while one was on its way
    };

    void send(const QString& identifier, const Content& content);
    void notify(const QString& identifier, const Content& content);
    void landed(const QString& identifier, std::optional<uint> serverId);
    void closeOnServer(uint serverId);

    QDBusConnection m_bus;
    QHash<QString, Posted> m_posted;
    // Whether the server reads a body as markup; asked before the first post.
    std::optional<bool> m_bodyMarkup;
};
