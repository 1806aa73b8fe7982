#include "FreedesktopNotificationCenter.h"
#include "FreedesktopNotify.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QPointer>
#include <QVariantMap>

#include <utility>

namespace {
// The action of a click on the notification itself; servers that show buttons show its title.
const QString defaultActionKey = QStringLiteral("default");

// Runs `handler` with the finished call on the main thread, then releases the watcher.
template <typename Handler>
void whenFinished(const QDBusPendingCall& call, QObject* context, Handler handler) {
    // A child of the context, so an answer that comes after the context is gone runs no handler.
    auto* watcher = new QDBusPendingCallWatcher(call, context);
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, context,
                     [handler = std::move(handler)](QDBusPendingCallWatcher* finished) {
                         handler(*finished);
                         finished->deleteLater();
                     });
}
} // namespace

FreedesktopNotificationCenter::FreedesktopNotificationCenter(QObject* parent)
    : FreedesktopNotificationCenter(QDBusConnection::sessionBus(), parent) {}

FreedesktopNotificationCenter::FreedesktopNotificationCenter(const QDBusConnection& bus, QObject* parent)
    : NotificationCenter(parent)
    , m_bus(bus) {
    // The service reports every client's actions: only the ids it gave this centre count.
    FreedesktopNotify::connect(m_bus, QStringLiteral("ActionInvoked"), this, SLOT(onActionInvoked(uint, QString)));
}

void FreedesktopNotificationCenter::onActionInvoked(uint serverId, const QString& actionKey) {
    if (serverId == 0 || actionKey != defaultActionKey)
        return;
    for (auto posted = m_posted.cbegin(); posted != m_posted.cend(); ++posted) {
        if (posted->serverId == serverId) {
            Q_EMIT actionInvoked(posted.key());
            return;
        }
    }
}

void FreedesktopNotificationCenter::getAuthorizationStatus(StatusHandler handler) {
    if (!m_bus.isConnected()) {
        handler(AuthorizationStatus::denied);
        return;
    }
    // Any answer will do; the call also starts a service that is only activatable.
    const QDBusPendingCall call =
        m_bus.asyncCall(FreedesktopNotify::call(QStringLiteral("GetCapabilities")), callTimeoutMs);
    whenFinished(call, this, [handler = std::move(handler)](const QDBusPendingCallWatcher& finished) {
        handler(finished.isError() ? AuthorizationStatus::denied : AuthorizationStatus::authorized);
    });
}

void FreedesktopNotificationCenter::requestAuthorization() {
    // The desktop asks the user nothing: whoever reaches the service may post.
}

void FreedesktopNotificationCenter::add(const QString& identifier, const Content& content) {
    Posted& posted = m_posted[identifier];
    if (posted.onItsWay) {
        // Overwrites an earlier queued post, so of several made during one call the last is sent.
        // Clearing the mark takes back a removal made meanwhile.
        posted.queued = content;
        posted.withdrawn = false;
        return;
    }
    send(identifier, content);
}

void FreedesktopNotificationCenter::send(const QString& identifier, const Content& content) {
    Posted& posted = m_posted[identifier];
    posted.onItsWay = true;
    posted.withdrawn = false;
    if (m_bodyMarkup) {
        notify(identifier, content);
        return;
    }
    // A server that reads the body as markup would draw tags and load images from the texts in
    // it (an app's name, a version from the feed); ask once how it reads the body.
    const QDBusPendingCall call =
        m_bus.asyncCall(FreedesktopNotify::call(QStringLiteral("GetCapabilities")), callTimeoutMs);
    QPointer<FreedesktopNotificationCenter> self(this);
    whenFinished(call, this, [self, identifier, content](const QDBusPendingCallWatcher& finished) {
        if (!self)
            return;
        const QDBusPendingReply<QStringList> reply = finished;
        // No server to ask: the post goes nowhere, as a Notify would have.
        if (reply.isError()) {
            self->landed(identifier, std::nullopt);
            return;
        }
        self->m_bodyMarkup = FreedesktopNotify::readsBodyMarkup(reply.value());
        self->notify(identifier, content);
    });
}

void FreedesktopNotificationCenter::notify(const QString& identifier, const Content& content) {
    FreedesktopNotify::Post post{
        m_posted[identifier].serverId, content.title, content.body, content.categoryIdentifier, {}, {}};
    if (!content.playsDefaultSound)
        post.hints.insert(QStringLiteral("suppress-sound"), true);
    if (!content.actionTitle.isEmpty())
        post.actions << defaultActionKey << content.actionTitle;
    const QDBusMessage message = FreedesktopNotify::notify(post, *m_bodyMarkup);

    QPointer<FreedesktopNotificationCenter> self(this);
    whenFinished(m_bus.asyncCall(message, callTimeoutMs), this,
                 [self, identifier](const QDBusPendingCallWatcher& finished) {
                     const QDBusPendingReply<uint> reply = finished;
                     if (self)
                         self->landed(identifier, reply.isError() ? std::nullopt : std::optional<uint>(reply.value()));
                 });
}

void FreedesktopNotificationCenter::landed(const QString& identifier, std::optional<uint> serverId) {
    Posted& posted = m_posted[identifier];
    posted.onItsWay = false;
    // A post withdrawn on its way can be closed only now that its id is known. On failure neither
    // branch runs, and a stored id stays for the next post to replace.
    if (serverId && posted.withdrawn) {
        closeOnServer(*serverId);
        posted.serverId = 0;
    } else if (serverId) {
        posted.serverId = *serverId;
    }
    posted.withdrawn = false;
    if (posted.queued) {
        // The slot is emptied before sending, or the same content would go out again on the next
        // landing. If B and then C are added while A is on its way and A lands as 7, C goes out
        // replacing 7.
        const Content next = *std::exchange(posted.queued, std::nullopt);
        send(identifier, next);
    }
}

void FreedesktopNotificationCenter::remove(const QString& identifier) {
    auto found = m_posted.find(identifier);
    if (found == m_posted.end())
        return;
    if (found->serverId != 0)
        closeOnServer(found->serverId);
    // With 0 a later add() opens a new notification instead of replacing the closed one.
    found->serverId = 0;
    found->queued.reset();
    // A call on its way cannot be taken back, so the mark has landed() close it; with none on its
    // way it stays false.
    found->withdrawn = found->onItsWay;
}

void FreedesktopNotificationCenter::closeOnServer(uint serverId) {
    QDBusMessage message = FreedesktopNotify::call(QStringLiteral("CloseNotification"));
    message << serverId;
    m_bus.asyncCall(message, callTimeoutMs);
}
