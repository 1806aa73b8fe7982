/*
 * Turns a notification's action into a plain, comparable value and carries nothing out itself; the
 * sign-in phase matters to one action only.
 */
#include "NotificationRouting.h"

NotificationRoute NotificationRoute::of(AppNotificationAction action, AuthSession::PhaseKind phase) {
    switch (action) {
    case AppNotificationAction::checkClientUpdate:
        return {Kind::checkClientUpdate, {}};
    case AppNotificationAction::openUpdates:
        return {Kind::showUpdates, {}};
    case AppNotificationAction::openExplore:
        return {Kind::showExplore, {}};
    case AppNotificationAction::openBilling:
        return {Kind::openPage, QStringLiteral("account/billing")};
    case AppNotificationAction::openPricing:
        if (phase == AuthSession::PhaseKind::signedOut)
            return {Kind::signIn, {}};
        return {Kind::openPage, QStringLiteral("pricing")};
    case AppNotificationAction::none:
        return {};
    }
    // Each case above returns, so only a value outside the enumerators could get here, and that is
    // undefined behaviour.
    Q_UNREACHABLE();
}
