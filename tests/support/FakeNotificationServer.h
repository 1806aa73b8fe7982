#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantMap>

// A small org.freedesktop.Notifications server for tests: what the desktop's would do, recorded.
// Register it on a bus connection of its own (registerObject + registerService).
class FakeNotificationServer : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")

public:
    struct Shown {
        uint id;
        QString appName;
        QString summary;
        QString body;
        QVariantMap hints;
        QStringList actions;
        QString appIcon;
    };
    QList<Shown> shown; // on screen now
    int notifyCalls = 0;
    uint nextId = 1;
    QStringList capabilities{QStringLiteral("body")};

public Q_SLOTS:
    uint Notify(const QString& appName, uint replacesId, const QString& appIcon, const QString& summary,
                const QString& body, const QStringList& actions, const QVariantMap& hints, int timeout) {
        Q_UNUSED(timeout);
        ++notifyCalls;
        for (Shown& item : shown) {
            if (replacesId != 0 && item.id == replacesId) {
                item = Shown{replacesId, appName, summary, body, hints, actions, appIcon};
                return replacesId;
            }
        }
        shown.append(Shown{nextId, appName, summary, body, hints, actions, appIcon});
        return nextId++;
    }
    void CloseNotification(uint id) {
        shown.removeIf([id](const Shown& item) { return item.id == id; });
    }
    QStringList GetCapabilities() { return capabilities; }

public:
    // What the desktop does when the member answers (register with ExportAllSignals too).
    void invoke(uint id, const QString& key) { Q_EMIT ActionInvoked(id, key); }
    void dismiss(uint id) {
        CloseNotification(id);
        Q_EMIT NotificationClosed(id, 2);
    }

Q_SIGNALS:
    // Emit to play the person's click on an action.
    void ActionInvoked(uint id, const QString& actionKey);
    void NotificationClosed(uint id, uint reason);
};
