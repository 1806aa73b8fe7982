/*
 * Maps each action to its stored text and back; the reverse lookup walks allCases and compares
 * rawValue, so the texts are written in one place only.
 */
#include "AppNotificationAction.h"

const QList<AppNotificationAction>& AppNotificationActions::allCases() {
    // An action left out of this list would still be written by rawValue, but fromRawValue would
    // not find it again.
    static const QList<AppNotificationAction> cases = {
        AppNotificationAction::checkClientUpdate, AppNotificationAction::openUpdates,
        AppNotificationAction::openExplore,       AppNotificationAction::openBilling,
        AppNotificationAction::openPricing,       AppNotificationAction::none};
    return cases;
}

QString AppNotificationActions::rawValue(AppNotificationAction action) {
    switch (action) {
    case AppNotificationAction::checkClientUpdate:
        return QStringLiteral("checkClientUpdate");
    case AppNotificationAction::openUpdates:
        return QStringLiteral("openUpdates");
    case AppNotificationAction::openExplore:
        return QStringLiteral("openExplore");
    case AppNotificationAction::openBilling:
        return QStringLiteral("openBilling");
    case AppNotificationAction::openPricing:
        return QStringLiteral("openPricing");
    case AppNotificationAction::none:
        return QStringLiteral("none");
    }
    // Reached only by a value outside the enum, which is undefined behaviour; a new action needs
    // its own case above.
    Q_UNREACHABLE();
}

std::optional<AppNotificationAction> AppNotificationActions::fromRawValue(const QString& text) {
    for (AppNotificationAction action : allCases()) {
        // The comparison is case-sensitive: "openupdates" gives nothing.
        if (rawValue(action) == text)
            return action;
    }
    return std::nullopt;
}
