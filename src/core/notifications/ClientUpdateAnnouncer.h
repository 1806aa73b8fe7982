#pragma once

#include "update/ClientUpdateError.h"
#include "update/UpdateFeedItem.h"

#include <QObject>

#include <functional>
#include <optional>

class ClientUpdateChecker;
class ClientUpdateManager;
class NotificationCenter;

// How the application answers what the client update checker reports: a find becomes the update
// state and a refresh of the notification list; one left to the client (the checker's standard
// configuration never shows a scheduled find itself) also becomes the new-version prompt and, while
// the window is not in front, the one desktop notification.
class ClientUpdateAnnouncer : public QObject {
    Q_OBJECT

public:
    ClientUpdateAnnouncer(ClientUpdateManager& clientUpdates, NotificationCenter& notificationCenter,
                          std::function<void()> refreshNotifications, QObject* parent = nullptr);

    // Whether the window is in front; without it, the window counts as not in front.
    void setWindowInFront(std::function<bool()> inFront) { m_windowInFront = std::move(inFront); }

    // Answers every report of `checker` from now on.
    void follow(ClientUpdateChecker& checker);

    void updateFound(const UpdateFeedItem& item);
    void noUpdateFound(std::optional<ClientUpdateError> error);
    void aboutToShowUpdate(bool shownByChecker, const UpdateFeedItem& item);
    void userTurnedToUpdate(const UpdateFeedItem& item);
    void aboutToFinishSession();

private:
    void storeVersions(const UpdateFeedItem& item);

    ClientUpdateManager& m_clientUpdates;
    NotificationCenter& m_notificationCenter;
    std::function<void()> m_refreshNotifications;
    std::function<bool()> m_windowInFront;
};
