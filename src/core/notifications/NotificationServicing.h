#pragma once

#include "AppNotification.h"

#include <QList>

struct NotificationDerivationInput;

// How the notification list reaches the notification service.
class NotificationServicing {
public:
    virtual ~NotificationServicing() = default;

    virtual QList<AppNotification> load() const = 0;
    virtual void save(const QList<AppNotification>& list) = 0;
    // Derives the list from the snapshot and what was stored before; persists and returns it.
    virtual QList<AppNotification> derive(const NotificationDerivationInput& input) = 0;
};
