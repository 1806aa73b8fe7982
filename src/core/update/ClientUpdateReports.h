#pragma once

#include "ClientUpdaterDelegate.h"

#include <functional>

class ClientUpdateManager;
class NotificationCenter;

// How the application answers the client updater: it supports gentle reminders and never lets a
// scheduled find show itself; what the updater reports becomes the update state, a refresh of the
// notification list and the one desktop notification.
class ClientUpdateReports : public ClientUpdaterDelegate {
public:
    ClientUpdateReports(ClientUpdateManager& clientUpdates, NotificationCenter& notificationCenter,
                        std::function<void()> refreshNotifications);

    bool supportsGentleScheduledUpdateReminders() const override { return true; }
    bool shouldHandleShowingScheduledUpdate(const UpdateFeedItem&, bool) const override { return false; }

    void didFindValidUpdate(const UpdateFeedItem& item) override;
    void didNotFindUpdate(std::optional<ClientUpdateError> error) override;
    void willHandleShowingUpdate(bool handleShowingUpdate, const UpdateFeedItem& item) override;
    void didReceiveUserAttention(const UpdateFeedItem& item) override;
    void willFinishUpdateSession() override;

private:
    void storeVersions(const UpdateFeedItem& item);

    ClientUpdateManager& m_clientUpdates;
    NotificationCenter& m_notificationCenter;
    std::function<void()> m_refreshNotifications;
};
