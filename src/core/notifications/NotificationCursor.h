#pragma once

#include <QByteArray>
#include <QStringList>

#include <optional>

// What the derivation has already announced: the coming-soon and featured sets at the last
// derivation with a ready shelf, and whether "Membership active" was ever issued.
struct NotificationCursor {
    bool baselined = false;
    QStringList comingSoonSlugs; // sorted ascending
    QStringList featuredSlugs;   // sorted ascending
    bool shownMembershipActive = false;

    QByteArray toJson() const;
    // Nothing unless all four keys are there with the right types.
    static std::optional<NotificationCursor> fromJson(const QByteArray& data);

    friend bool operator==(const NotificationCursor&, const NotificationCursor&) = default;
};
