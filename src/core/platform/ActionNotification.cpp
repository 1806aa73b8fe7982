#include "ActionNotification.h"

#include <QCoro/QCoroDBusPendingCall>
#include <QDBusMessage>
#include <QDBusPendingReply>
#include <QPointer>
#include <QVariantMap>

namespace {
const QString serviceName = QStringLiteral("org.freedesktop.Notifications");
const QString objectPath = QStringLiteral("/org/freedesktop/Notifications");
const QString interfaceName = QStringLiteral("org.freedesktop.Notifications");
} // namespace

ActionNotification::ActionNotification(const QDBusConnection& bus, QObject* parent)
    : QObject(parent)
    , m_bus(bus) {
    // Listening before the post: an answer may come before the post's own reply is read.
    m_bus.connect(serviceName, objectPath, interfaceName, QStringLiteral("ActionInvoked"), this,
                  SLOT(onActionInvoked(uint, QString)));
    m_bus.connect(serviceName, objectPath, interfaceName, QStringLiteral("NotificationClosed"), this,
                  SLOT(onClosed(uint, uint)));
}

QCoro::Task<std::optional<uint>> ActionNotification::post(Content content, uint replacesId) {
    if (!m_bus.isConnected())
        co_return std::nullopt;
    QStringList actions;
    for (const Action& action : std::as_const(content.actions))
        actions << action.key << action.label;
    QVariantMap hints;
    hints.insert(QStringLiteral("category"), content.category);
    hints.insert(QStringLiteral("desktop-entry"), QStringLiteral("com.quorvane.Quorvane"));
    QDBusMessage message =
        QDBusMessage::createMethodCall(serviceName, objectPath, interfaceName, QStringLiteral("Notify"));
    message << QStringLiteral("Quorvane") << replacesId << QString() << content.title << content.body << actions
            << hints << -1;
    QPointer<ActionNotification> self(this);
    const QDBusPendingCall call = m_bus.asyncCall(message, callTimeoutMs);
    const QDBusPendingReply<uint> reply = co_await call;
    if (!self || reply.isError())
        co_return std::nullopt;
    m_id = reply.value();
    co_return m_id;
}

void ActionNotification::onActionInvoked(uint id, const QString& key) {
    if (m_id && *m_id == id)
        Q_EMIT actionInvoked(key);
}

void ActionNotification::onClosed(uint id, uint reason) {
    Q_UNUSED(reason);
    if (m_id && *m_id == id)
        Q_EMIT closed();
}
