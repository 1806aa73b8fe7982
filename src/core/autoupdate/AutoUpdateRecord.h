#pragma once

#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

// What the runs with no window did, kept in the preferences: when the last one got to its end,
// what they installed, and the notification the last one left.
namespace AutoUpdateRecord {
struct RecentUpdate {
    QString slug;
    QString name;
    QString fromVersion; // empty when the installed copy said none
    QString toVersion;
    QDateTime at; // UTC

    friend bool operator==(const RecentUpdate&, const RecentUpdate&) = default;
};

// At most this many recent updates are kept, newest first.
inline constexpr int recentLimit = 20;

std::optional<QDateTime> lastCompleteRun();
void setLastCompleteRun(const QDateTime& at);

// Newest first; unreadable records count as none.
QList<RecentUpdate> recentUpdates();
// Puts `updates` in front of the kept ones.
void addRecentUpdates(const QList<RecentUpdate>& updates);

// The id the desktop gave the last run's notification, 0 for none: the next one replaces it.
uint notificationId();
void setNotificationId(uint id);
} // namespace AutoUpdateRecord
