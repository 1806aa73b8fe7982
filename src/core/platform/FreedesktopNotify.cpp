/*
 * Builds messages for the desktop's notification service and subscribes to its signals, all
 * through one set of service, path and interface names. Sending a message and reading its reply
 * are left to the caller, who passes the server's capabilities through the markup check before
 * building a post.
 */
#include "FreedesktopNotify.h"

namespace {
const QString serviceName = QStringLiteral("org.freedesktop.Notifications");
const QString objectPath = QStringLiteral("/org/freedesktop/Notifications");
const QString interfaceName = QStringLiteral("org.freedesktop.Notifications");
const QString desktopEntry = QStringLiteral("com.quorvane.Quorvane");
} // namespace

QDBusMessage FreedesktopNotify::call(const QString& method) {
    return QDBusMessage::createMethodCall(serviceName, objectPath, interfaceName, method);
}

bool FreedesktopNotify::connect(QDBusConnection& bus, const QString& name, QObject* receiver, const char* slot) {
    return bus.connect(serviceName, objectPath, interfaceName, name, receiver, slot);
}

QDBusMessage FreedesktopNotify::notify(const Post& post, bool bodyMarkup) {
    QString body = post.body;
    // The ampersand goes first: "<b>" becomes "&lt;b&gt;", while replacing it last would give
    // "&amp;lt;b&amp;gt;".
    if (bodyMarkup)
        body.replace(u'&', QStringLiteral("&amp;"))
            .replace(u'<', QStringLiteral("&lt;"))
            .replace(u'>', QStringLiteral("&gt;"));
    // Inserted into a copy after the caller's hints, these two win over equal keys there.
    QVariantMap hints = post.hints;
    hints.insert(QStringLiteral("category"), post.category);
    hints.insert(QStringLiteral("desktop-entry"), desktopEntry);
    // Notify takes its arguments by position; the final -1 leaves the expiry time to the server.
    QDBusMessage message = call(QStringLiteral("Notify"));
    // The icon is the one of the desktop entry.
    message << QStringLiteral("Quorvane") << post.replacesId << desktopEntry << post.title << body << post.actions
            << hints << -1;
    return message;
}

bool FreedesktopNotify::readsBodyMarkup(const QStringList& capabilities) {
    return capabilities.contains(QStringLiteral("body-markup"));
}
