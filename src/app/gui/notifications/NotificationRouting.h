#pragma once

#include "auth/AuthSession.h"
#include "notifications/AppNotificationAction.h"

#include <QString>

// What picking a notification does once the panel has closed.
struct NotificationRoute {
    enum class Kind { nothing, checkClientUpdate, showUpdates, showExplore, openPage, signIn };

    Kind kind = Kind::nothing;
    QString page; // the service's page for openPage: "account/billing" or "pricing"

    friend bool operator==(const NotificationRoute&, const NotificationRoute&) = default;

    // Pricing starts a sign-in for someone signed out; in every other phase it opens the page.
    static NotificationRoute of(AppNotificationAction action, AuthSession::PhaseKind phase);
};
