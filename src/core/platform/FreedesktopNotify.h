#pragma once

#include <QDBusConnection>
#include <QDBusMessage>
#include <QString>
#include <QStringList>
#include <QVariantMap>

// The calls of org.freedesktop.Notifications as this client makes them, for the window's
// notification centre and for the update run's notification alike: one sender name and icon, the
// desktop entry, and a body that is always shown as the words it holds.
namespace FreedesktopNotify {
inline constexpr int callTimeoutMs = 5000;

// A call of `method` on the service.
QDBusMessage call(const QString& method);
// Connects the service's signal `name` (ActionInvoked, NotificationClosed) to `slot` of `receiver`.
bool connect(QDBusConnection& bus, const QString& name, QObject* receiver, const char* slot);

struct Post {
    uint replacesId = 0; // the notification this one takes the place of; 0: none
    QString title;
    QString body;
    QString category;
    QStringList actions; // key, label, key, label, …
    QVariantMap hints;   // besides the category and the desktop entry
};
// The Notify call for `post`. A server that reads markup in the body (`bodyMarkup`, from its
// capabilities) gets the body escaped, so that it draws no tags and loads no images named in it.
QDBusMessage notify(const Post& post, bool bodyMarkup);
// Whether capabilities say that the body is read as markup.
bool readsBodyMarkup(const QStringList& capabilities);
} // namespace FreedesktopNotify
