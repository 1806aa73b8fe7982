#pragma once

#include "FreedesktopNotify.h"

#include <QCoro/QCoroTask>
#include <QDBusConnection>
#include <QList>
#include <QObject>
#include <QString>

#include <optional>

// One notification with actions on org.freedesktop.Notifications, posted by a process that may be
// gone before the member answers it: the caller keeps the id it got, so that the next post
// replaces this one instead of adding another. The answer reaches this object while it listens. Its
// body goes out as every post of the client does (FreedesktopNotify): escaped where the server reads
// markup.
class ActionNotification : public QObject {
    Q_OBJECT

public:
    struct Action {
        QString key;
        QString label;
    };
    struct Content {
        QString title;
        QString body;
        QString category;
        QList<Action> actions;
    };

    explicit ActionNotification(const QDBusConnection& bus, QObject* parent = nullptr);

    // Posts `content` in place of the notification `replacesId` (0: none); the id the server gave,
    // nothing when it did not answer.
    QCoro::Task<std::optional<uint>> post(Content content, uint replacesId);
    std::optional<uint> id() const { return m_id; }

    static constexpr int callTimeoutMs = FreedesktopNotify::callTimeoutMs;

Q_SIGNALS:
    // The member chose `key` (the body's click is "default").
    void actionInvoked(const QString& key);
    // The notification went: dismissed, expired or replaced by someone else.
    void closed();

private Q_SLOTS:
    void onActionInvoked(uint id, const QString& key);
    void onClosed(uint id, uint reason);

private:
    QDBusConnection m_bus;
    std::optional<uint> m_id;
};
