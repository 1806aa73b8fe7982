/*
 * Turns the updater's callbacks into changes of the update state, the notification list and the
 * desktop notification. A find first stores the item's versions in the manager and then refreshes
 * the list, so the refresh runs against the new state. A find left to the client also raises the
 * prompt and posts the notification; user attention takes both back, and a check without a find
 * clears the versions as well.
 */
#include "ClientUpdateReports.h"

#include "ClientUpdateManager.h"
#include "notifications/ClientUpdateNotifier.h"

ClientUpdateReports::ClientUpdateReports(ClientUpdateManager& clientUpdates, NotificationCenter& notificationCenter,
                                         std::function<void()> refreshNotifications)
    : m_clientUpdates(clientUpdates)
    , m_notificationCenter(notificationCenter)
    , m_refreshNotifications(std::move(refreshNotifications)) {}

void ClientUpdateReports::storeVersions(const UpdateFeedItem& item) {
    // An empty feed text becomes nullopt, so a release without a display version counts as having
    // none.
    const auto present = [](const QString& text) { return text.isEmpty() ? std::nullopt : std::optional(text); };
    m_clientUpdates.setAvailableDisplayVersion(present(item.shortVersionString));
    m_clientUpdates.setAvailableBuildVersion(present(item.version));
}

void ClientUpdateReports::didFindValidUpdate(const UpdateFeedItem& item) {
    storeVersions(item);
    m_refreshNotifications();
}

void ClientUpdateReports::didNotFindUpdate(std::optional<ClientUpdateError> error) {
    // With or without an error, the known update is forgotten; the user is told nothing here.
    Q_UNUSED(error);
    m_clientUpdates.setAvailableDisplayVersion(std::nullopt);
    m_clientUpdates.setAvailableBuildVersion(std::nullopt);
    m_clientUpdates.setPromptPresented(false);
    ClientUpdateNotifier::clearPending(m_notificationCenter);
    m_refreshNotifications();
}

void ClientUpdateReports::willHandleShowingUpdate(bool handleShowingUpdate, const UpdateFeedItem& item) {
    storeVersions(item);
    m_refreshNotifications();
    if (handleShowingUpdate)
        return;
    m_clientUpdates.presentPromptIfNeeded();
    ClientUpdateNotifier::postUpdateAvailable(m_notificationCenter, m_clientUpdates.currentDisplayVersion(),
                                              m_clientUpdates.availableVersionLabel());
}

void ClientUpdateReports::didReceiveUserAttention(const UpdateFeedItem& item) {
    Q_UNUSED(item);
    // The stored versions stay: the update is still available after the user has looked at it.
    m_clientUpdates.setPromptPresented(false);
    ClientUpdateNotifier::clearPending(m_notificationCenter);
}

void ClientUpdateReports::willFinishUpdateSession() {
    m_clientUpdates.setPromptPresented(false);
}
