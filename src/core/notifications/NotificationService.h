#pragma once

#include "NotificationCursor.h"
#include "NotificationServicing.h"
#include "platform/Clock.h"
#include "preferences/PreferencesWriter.h"

#include <QDateTime>
#include <QSettings>
#include <QStringList>

#include <functional>
#include <optional>

// Derives the in-app notifications from a snapshot of what the client knows, merges them with
// the ones derived before and keeps the list and its cursor in the preferences store, written on
// a thread of their own (the caller never waits for the disk). One-off events (an app leaving
// coming soon, a new featured banner) are announced once; standing conditions (app updates,
// membership, the client's own update) are recomputed every time.
class NotificationService : public NotificationServicing {
public:
    static constexpr char16_t listKey[] = u"notifications.v3";
    static constexpr char16_t cursorKey[] = u"notifications.v3.cursor";
    static const QStringList& legacyKeys();
    static constexpr int maximumCount = 40;

    // The installed copy's short version of an app, by name.
    using InstalledVersionLookup = std::function<std::optional<QString>(const QString& appName)>;

    // Over the standard preferences store and the install folder; notifications are dated on
    // `clock`. Removes the keys of older notification formats.
    explicit NotificationService(Clock& clock);
    NotificationService(InstalledVersionLookup installedVersion, Clock& clock);

    QList<AppNotification> load() const override;
    void save(const QList<AppNotification>& list) override;
    QList<AppNotification> derive(const NotificationDerivationInput& input) override;
    // Returns once the list and cursor handed over so far are on disk.
    void waitForWrites();

private:
    NotificationCursor loadCursor() const;
    // Sets `key` to `data` unless it holds that already.
    void store(QStringView key, const QByteArray& data);
    QList<AppNotification> deriveShelfNotices(const NotificationDerivationInput& input, const QDateTime& now,
                                              NotificationCursor& cursor) const;
    QList<AppNotification> carriedOver(const QList<AppNotification>& stored, const QSet<QString>& newIds,
                                       const NotificationDerivationInput& input) const;

    // Read here, written by `m_writer`: instances of the store share one view of the file.
    QSettings m_defaults;
    PreferencesWriter m_writer;
    InstalledVersionLookup m_installedVersion;
    Clock& m_clock;
};
