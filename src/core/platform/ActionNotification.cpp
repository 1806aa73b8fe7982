/*
 * Posts a notification over D-Bus in two awaited calls, first asking what the server supports and
 * then sending the content in a suitable form. The id from the reply is kept in `m_id`, and the
 * two slots compare incoming signals with it before passing them on.
 */
#include "ActionNotification.h"

#include "FreedesktopNotify.h"

#include <QCoro/QCoroDBusPendingCall>
#include <QDBusPendingReply>
#include <QPointer>

ActionNotification::ActionNotification(const QDBusConnection& bus, QObject* parent)
    : QObject(parent)
    , m_bus(bus) {
    // Listening before the post: an answer may come before the post's own reply is read.
    FreedesktopNotify::connect(m_bus, QStringLiteral("ActionInvoked"), this, SLOT(onActionInvoked(uint, QString)));
    FreedesktopNotify::connect(m_bus, QStringLiteral("NotificationClosed"), this, SLOT(onClosed(uint, uint)));
}

// `content` is taken by value because the coroutine still reads it after its first suspension,
// when a caller's temporary would be gone.
QCoro::Task<std::optional<uint>> ActionNotification::post(Content content, uint replacesId) {
    if (!m_bus.isConnected())
        co_return std::nullopt;
    // This object may be destroyed during either wait, so `self` is tested after each one before
    // any member is touched.
    QPointer<ActionNotification> self(this);
    // How the server reads the body; the names in it come from the shelf.
    const QDBusPendingReply<QStringList> capabilities =
        co_await m_bus.asyncCall(FreedesktopNotify::call(QStringLiteral("GetCapabilities")), callTimeoutMs);
    if (!self || capabilities.isError())
        co_return std::nullopt;
    FreedesktopNotify::Post post{replacesId, content.title, content.body, content.category, {}, {}};
    // The protocol wants one flat list of alternating keys and labels: two actions make four
    // strings.
    for (const Action& action : std::as_const(content.actions))
        post.actions << action.key << action.label;
    const QDBusPendingReply<uint> reply = co_await m_bus.asyncCall(
        FreedesktopNotify::notify(post, FreedesktopNotify::readsBodyMarkup(capabilities.value())), callTimeoutMs);
    if (!self || reply.isError())
        co_return std::nullopt;
    m_id = reply.value();
    co_return m_id;
}

void ActionNotification::onActionInvoked(uint id, const QString& key) {
    // The signals also report other programs' notifications, so a foreign id is ignored.
    if (m_id && *m_id == id)
        Q_EMIT actionInvoked(key);
}

void ActionNotification::onClosed(uint id, uint reason) {
    Q_UNUSED(reason);
    if (m_id && *m_id == id)
        Q_EMIT closed();
}
