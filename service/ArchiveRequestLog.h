#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QString>

#include <mutex>

// The range headers of the latest archive requests, oldest first, for tests that check where a
// client continued an interrupted download. Thread-safe.
class ArchiveRequestLog {
public:
    void add(const QString& slug, const QString& range, const QString& ifRange, int status) {
        std::lock_guard lock(m_mutex);
        if (m_entries.size() >= kKept)
            m_entries.removeFirst();
        m_entries.append(QJsonObject{{QStringLiteral("slug"), slug},
                                     {QStringLiteral("range"), range},
                                     {QStringLiteral("ifRange"), ifRange},
                                     {QStringLiteral("status"), status}});
    }

    QJsonArray entries() const {
        std::lock_guard lock(m_mutex);
        return m_entries;
    }

private:
    static constexpr qsizetype kKept = 100;

    mutable std::mutex m_mutex;
    QJsonArray m_entries;
};
