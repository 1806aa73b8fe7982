#pragma once

#include <QHash>
#include <QSettings>
#include <QString>
#include <QVariant>

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <optional>
#include <thread>

// Writes to the preferences store (QSettings) on a thread of its own. A write makes the file
// durable: a lock file, the new file flushed to disk, a rename over the old one. On a slow or
// busy disk that holds a thread for many milliseconds, so the window's thread only hands the
// values over. Values read back through `value` at once; the newest value of a key wins.
// Destroying the writer waits for what it was handed.
class PreferencesWriter {
public:
    PreferencesWriter();
    ~PreferencesWriter();
    PreferencesWriter(const PreferencesWriter&) = delete;
    PreferencesWriter& operator=(const PreferencesWriter&) = delete;

    // Sets `key` to `value`; none removes the key.
    void write(const QString& key, std::optional<QVariant> value);
    // What `key` holds with everything handed over applied: the value handed over last while it
    // is not in `store` yet, else what `store` holds.
    QVariant value(const QSettings& store, const QString& key) const;
    // Returns once everything handed over so far is on disk.
    void waitForWrites();

private:
    using Values = QHash<QString, std::optional<QVariant>>;

    void run(const std::stop_token& stop);
    const std::optional<QVariant>* find(const QString& key) const;

    mutable std::mutex m_mutex;
    std::condition_variable_any m_handedOver;
    std::condition_variable m_durable;
    // Handed over and not yet taken by the writing thread, and taken and not yet in the store.
    Values m_queued;
    Values m_applying;
    std::uint64_t m_given = 0;
    std::uint64_t m_onDisk = 0;
    // Last: it starts once the rest is made, and is stopped and joined first.
    std::jthread m_thread;
};
