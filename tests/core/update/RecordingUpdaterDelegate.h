/*
 * Answers the updater's questions from two public flags and appends a line of text for each report
 * it receives. A test sets the flags before a check and reads the list afterwards, where the lines
 * stand in the order of the calls. The two questions themselves leave no line.
 */
#pragma once

#include "update/ClientUpdateError.h"
#include "update/ClientUpdaterDelegate.h"

#include <QStringList>

// Writes down every question and report of the updater, one line each.
class RecordingUpdaterDelegate : public ClientUpdaterDelegate {
public:
    bool gentleReminders = true;
    // Given as the answer whatever the item and the other argument are.
    bool showScheduledItself = false;
    QStringList reports;

    bool supportsGentleScheduledUpdateReminders() const override { return gentleReminders; }
    bool shouldHandleShowingScheduledUpdate(const UpdateFeedItem&, bool) const override { return showScheduledItself; }
    void didFindValidUpdate(const UpdateFeedItem& item) override {
        reports << QStringLiteral("found ") + item.displayLabel();
    }
    // The error's message becomes part of the line, so a failed check can be told from one that
    // found nothing newer.
    void didNotFindUpdate(std::optional<ClientUpdateError> error) override {
        reports << (error ? QStringLiteral("not found: ") + ClientUpdateErrors::message(*error)
                          : QStringLiteral("not found"));
    }
    void willHandleShowingUpdate(bool handleShowingUpdate, const UpdateFeedItem& item) override {
        reports << QStringLiteral("about to show %1, by the updater: %2")
                       .arg(item.displayLabel(), handleShowingUpdate ? QStringLiteral("yes") : QStringLiteral("no"));
    }
    void didReceiveUserAttention(const UpdateFeedItem& item) override {
        reports << QStringLiteral("user turned to ") + item.displayLabel();
    }
    void willFinishUpdateSession() override { reports << QStringLiteral("session finished"); }
};
