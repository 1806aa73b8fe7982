#pragma once

#include "UpdateFeedItem.h"

#include <optional>

enum class ClientUpdateError;

// What the client updater asks and reports while it checks for and shows a new client version.
// Called on the main thread.
class ClientUpdaterDelegate {
public:
    virtual ~ClientUpdaterDelegate() = default;

    // Whether updates found by scheduled checks may be left to the client to remind gently.
    virtual bool supportsGentleScheduledUpdateReminders() const = 0;
    // Whether the updater's own window should show an update found by a scheduled check.
    virtual bool shouldHandleShowingScheduledUpdate(const UpdateFeedItem& item, bool immediateFocus) const = 0;

    virtual void didFindValidUpdate(const UpdateFeedItem& item) = 0;
    virtual void didNotFindUpdate(std::optional<ClientUpdateError> error) = 0;
    // About to show `item`: in the updater's own window when `handleShowingUpdate` is true,
    // otherwise it is left to the client.
    virtual void willHandleShowingUpdate(bool handleShowingUpdate, const UpdateFeedItem& item) = 0;
    // The user has turned to the update in the updater's window.
    virtual void didReceiveUserAttention(const UpdateFeedItem& item) = 0;
    virtual void willFinishUpdateSession() = 0;
};
