#pragma once

#include "AppNotificationAction.h"
#include "AppNotificationKind.h"

#include <QByteArray>
#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QMetaType>
#include <QString>

#include <optional>

// One in-app notification. Identified by `id` (built from the event it reports, so a re-derived
// notification replaces the stored one); equality and hashing cover every field.
struct AppNotification {
    Q_GADGET
    Q_PROPERTY(QString id MEMBER id CONSTANT)
    Q_PROPERTY(QString kind READ kindText CONSTANT)
    Q_PROPERTY(QString title MEMBER title CONSTANT)
    Q_PROPERTY(QString body MEMBER body CONSTANT)
    Q_PROPERTY(QDateTime createdAt MEMBER createdAt CONSTANT)
    Q_PROPERTY(bool isRead MEMBER isRead CONSTANT)
    Q_PROPERTY(QString action READ actionText CONSTANT)

public:
    QString id;
    AppNotificationKind kind = AppNotificationKind::membership;
    QString title;
    QString body;
    QDateTime createdAt;
    bool isRead = false;
    AppNotificationAction action = AppNotificationAction::none;
    std::optional<QString> relatedSlug;

    QString kindText() const { return AppNotificationKinds::rawValue(kind); }
    QString actionText() const { return AppNotificationActions::rawValue(action); }
    QString relatedSlugText() const { return relatedSlug.value_or(QString()); }

    // The stored object; "relatedSlug" only when present, the date in whole UTC seconds.
    QJsonObject toJson() const;
    // Nothing when a required key is missing or has the wrong type, a kind or action text is
    // unknown, or the date is not an internet date-time without fractional seconds.
    static std::optional<AppNotification> fromJson(const QJsonObject& object);

    // The stored list: a JSON array in list order.
    static QByteArray encodeList(const QList<AppNotification>& list);
    // One unreadable element makes the whole array unreadable.
    static std::optional<QList<AppNotification>> decodeList(const QByteArray& data);

    friend bool operator==(const AppNotification&, const AppNotification&) = default;
};

size_t qHash(const AppNotification& notification, size_t seed = 0) noexcept;

Q_DECLARE_METATYPE(AppNotification)
