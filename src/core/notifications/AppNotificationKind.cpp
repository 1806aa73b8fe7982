/*
 * Maps each notification kind to its stored text and back, with rawValue as the single source of
 * the texts that fromRawValue searches.
 */
#include "AppNotificationKind.h"

const QList<AppNotificationKind>& AppNotificationKinds::allCases() {
    // A new kind belongs here as well as in the switch below, or its stored text cannot be read
    // back.
    static const QList<AppNotificationKind> cases = {AppNotificationKind::clientUpdate, AppNotificationKind::appUpdate,
                                                     AppNotificationKind::appAvailable, AppNotificationKind::membership,
                                                     AppNotificationKind::shelfNews};
    return cases;
}

QString AppNotificationKinds::rawValue(AppNotificationKind kind) {
    switch (kind) {
    case AppNotificationKind::clientUpdate:
        return QStringLiteral("clientUpdate");
    case AppNotificationKind::appUpdate:
        return QStringLiteral("appUpdate");
    case AppNotificationKind::appAvailable:
        return QStringLiteral("appAvailable");
    case AppNotificationKind::membership:
        return QStringLiteral("membership");
    case AppNotificationKind::shelfNews:
        return QStringLiteral("shelfNews");
    }
    Q_UNREACHABLE();
}

std::optional<AppNotificationKind> AppNotificationKinds::fromRawValue(const QString& text) {
    // A text without a match makes AppNotification::fromJson fail, and with it the whole stored
    // list, so changing a text in rawValue makes lists holding the old one unreadable.
    for (AppNotificationKind kind : allCases()) {
        if (rawValue(kind) == text)
            return kind;
    }
    return std::nullopt;
}
