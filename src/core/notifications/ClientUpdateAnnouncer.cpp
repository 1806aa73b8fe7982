/*
 * Passes the update checker's signals on to the update state, the prompt and the desktop
 * notification. follow() connects each signal to the method of the same name. A find stores its
 * versions and refreshes the list; one that the checker does not show itself goes on to the prompt
 * and perhaps to the desktop notification. The other methods take these down again.
 */
#include "ClientUpdateAnnouncer.h"

#include "ClientUpdateNotifier.h"
#include "update/ClientUpdateChecker.h"
#include "update/ClientUpdateManager.h"

// Both references are kept, so the objects must outlive this one. refreshNotifications is called
// without a check and must not be empty.
ClientUpdateAnnouncer::ClientUpdateAnnouncer(ClientUpdateManager& clientUpdates, NotificationCenter& notificationCenter,
                                             std::function<void()> refreshNotifications, QObject* parent)
    : QObject(parent)
    , m_clientUpdates(clientUpdates)
    , m_notificationCenter(notificationCenter)
    , m_refreshNotifications(std::move(refreshNotifications)) {}

void ClientUpdateAnnouncer::follow(ClientUpdateChecker& checker) {
    connect(&checker, &ClientUpdateChecker::updateFound, this, &ClientUpdateAnnouncer::updateFound);
    connect(&checker, &ClientUpdateChecker::noUpdateFound, this, &ClientUpdateAnnouncer::noUpdateFound);
    connect(&checker, &ClientUpdateChecker::aboutToShowUpdate, this, &ClientUpdateAnnouncer::aboutToShowUpdate);
    connect(&checker, &ClientUpdateChecker::userTurnedToUpdate, this, &ClientUpdateAnnouncer::userTurnedToUpdate);
    connect(&checker, &ClientUpdateChecker::aboutToFinishSession, this, &ClientUpdateAnnouncer::aboutToFinishSession);
}

void ClientUpdateAnnouncer::storeVersions(const UpdateFeedItem& item) {
    // An empty text is stored as nothing: an item with version "118" and no short version sets the
    // build version and clears the display version.
    const auto present = [](const QString& text) { return text.isEmpty() ? std::nullopt : std::optional(text); };
    m_clientUpdates.setAvailableDisplayVersion(present(item.shortVersionString));
    m_clientUpdates.setAvailableBuildVersion(present(item.version));
}

void ClientUpdateAnnouncer::updateFound(const UpdateFeedItem& item) {
    storeVersions(item);
    // Runs after the versions are stored, so a refresh that reads the update state sees this find
    // and not the one before.
    m_refreshNotifications();
}

void ClientUpdateAnnouncer::noUpdateFound(std::optional<ClientUpdateError> error) {
    // With or without an error, the known update is forgotten; the user is told nothing here.
    Q_UNUSED(error);
    m_clientUpdates.setAvailableDisplayVersion(std::nullopt);
    m_clientUpdates.setAvailableBuildVersion(std::nullopt);
    m_clientUpdates.setPromptPresented(false);
    ClientUpdateNotifier::clearPending(m_notificationCenter);
    m_refreshNotifications();
}

void ClientUpdateAnnouncer::aboutToShowUpdate(bool shownByChecker, const UpdateFeedItem& item) {
    storeVersions(item);
    m_refreshNotifications();
    if (shownByChecker)
        return;
    // The prompt is asked for wherever the window is; only the desktop notification depends on
    // that.
    m_clientUpdates.presentPromptIfNeeded();
    // A window in front shows the prompt and the row; the desktop notification is for a window
    // behind others or minimised.
    if (m_windowInFront && m_windowInFront())
        return;
    ClientUpdateNotifier::postUpdateAvailable(m_notificationCenter, m_clientUpdates.currentDisplayVersion(),
                                              m_clientUpdates.availableVersionLabel());
}

void ClientUpdateAnnouncer::userTurnedToUpdate(const UpdateFeedItem& item) {
    Q_UNUSED(item);
    // The stored versions stay, so the update remains known after the prompt and the desktop
    // notification are gone.
    m_clientUpdates.setPromptPresented(false);
    ClientUpdateNotifier::clearPending(m_notificationCenter);
}

void ClientUpdateAnnouncer::aboutToFinishSession() {
    m_clientUpdates.setPromptPresented(false);
}
