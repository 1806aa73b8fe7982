#pragma once

#include "ServiceClock.h"

#include <QDateTime>
#include <QHash>
#include <QString>

#include <mutex>
#include <optional>

// Archive addresses handed out by "api/download": an unguessable ticket per request, valid for a
// while, standing for one app at one version. The archive request itself carries no token, so
// the ticket is what keeps archives for members. Thread-safe.
class DownloadTickets {
public:
    explicit DownloadTickets(const ServiceClock& clock)
        : m_clock(clock) {}

    struct Ticket {
        QString slug;
        QString version;
        QDateTime expiresAt;
    };

    QString issue(const QString& slug, const QString& version);
    std::optional<Ticket> find(const QString& ticket) const;

private:
    const ServiceClock& m_clock;
    mutable std::mutex m_mutex;
    QHash<QString, Ticket> m_tickets;
};
