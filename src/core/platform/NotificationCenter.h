#pragma once

#include <QObject>
#include <QString>

#include <functional>

// The desktop's notification centre: whether the client may post, posting one notification under
// an identifier (posting again replaces it), withdrawing it, and the person's choice of its action.
// Calls return at once; the work finishes on the centre's own time, and its errors are not reported.
class NotificationCenter : public QObject {
    Q_OBJECT

public:
    enum class AuthorizationStatus { notDetermined, denied, authorized };

    struct Content {
        QString title;
        QString body;
        QString categoryIdentifier;
        bool playsDefaultSound = true;
        // The notification's action: a click on it, or on its button with this title where the
        // desktop shows one, is reported as `actionInvoked`. None when empty.
        QString actionTitle;
    };

    using StatusHandler = std::function<void(AuthorizationStatus)>;

    using QObject::QObject;

    // The current permission, handed to `handler` on the main thread.
    virtual void getAuthorizationStatus(StatusHandler handler) = 0;
    // Asks the user for permission where the desktop has such a question; the answer is not reported.
    virtual void requestAuthorization() = 0;
    // Posts when the client may post (checked as part of the post, so that a withdrawal made
    // meanwhile still wins); otherwise nothing happens.
    virtual void add(const QString& identifier, const Content& content) = 0;
    // Withdraws what was posted under `identifier`, including a post still on its way.
    virtual void remove(const QString& identifier) = 0;

Q_SIGNALS:
    // The person chose the action of the notification posted under `identifier`.
    void actionInvoked(const QString& identifier);
};
