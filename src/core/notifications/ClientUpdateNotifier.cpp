#include "ClientUpdateNotifier.h"

#include "platform/NotificationCenter.h"

#include <QCoreApplication>
#include <QPointer>

using Status = NotificationCenter::AuthorizationStatus;

void ClientUpdateNotifier::requestAuthorizationIfNeeded(NotificationCenter& center) {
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
    content.title = QCoreApplication::translate("ClientUpdateNotifier", "New Quorvane version available");
    content.body = QCoreApplication::translate("ClientUpdateNotifier",
                                               "A new app version (%1) is ready. Open Quorvane to install it.")
                       .arg(available);
    content.categoryIdentifier = QString::fromUtf16(categoryIdentifier);
    center.add(QString::fromUtf16(identifier), content);
}

void ClientUpdateNotifier::clearPending(NotificationCenter& center) {
    center.remove(QString::fromUtf16(identifier));
}
