/*
 * Builds the desktop notification about a new client version, posts it and withdraws it. Posting
 * and withdrawing share one identifier, by which clearPending() names what postUpdateAvailable()
 * added. Permission is asked for separately, once the centre has told the current status.
 */
#include "ClientUpdateNotifier.h"

#include "platform/NotificationCenter.h"
#include "update/ClientUpdateTexts.h"

#include <QCoreApplication>
#include <QPointer>

using Status = NotificationCenter::AuthorizationStatus;

void ClientUpdateNotifier::requestAuthorizationIfNeeded(NotificationCenter& center) {
    // The status may arrive after the centre has been destroyed; the guarded pointer is null by
    // then and the callback does nothing.
    QPointer<NotificationCenter> guarded(&center);
    center.getAuthorizationStatus([guarded](Status status) {
        if (guarded && status == Status::notDetermined)
            guarded->requestAuthorization();
    });
}

void ClientUpdateNotifier::postUpdateAvailable(NotificationCenter& center, const QString& current,
                                               const QString& available) {
    Q_UNUSED(current);
    NotificationCenter::Content content;
    // The same words as the notification row.
    content.title = ClientUpdateTexts::title(available);
    content.body = ClientUpdateTexts::announcement();
    // It opens the window on the new-version prompt.
    content.actionTitle = ClientUpdateTexts::showAction();
    content.categoryIdentifier = QString::fromUtf16(categoryIdentifier);
    center.add(QString::fromUtf16(identifier), content);
}

void ClientUpdateNotifier::clearPending(NotificationCenter& center) {
    center.remove(QString::fromUtf16(identifier));
}
