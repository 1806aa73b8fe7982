/*
 * Keeps tickets in a hash guarded by one mutex: issue adds them, find returns a copy.
 */
#include "DownloadTickets.h"

#include "HttpSupport.h"

namespace {
constexpr int kTicketLifetime = 3600; // seconds; long enough for a slow download to be retried
} // namespace

QString DownloadTickets::issue(const QString& slug, const QString& version) {
    QString ticket = HttpSupport::randomToken();
    const QDateTime now = m_clock.now();
    std::lock_guard lock(m_mutex);
    // Dropping expired tickets here keeps the hash from growing without a timer.
    m_tickets.removeIf([&now](const auto& item) { return item.value().expiresAt < now; });
    m_tickets.insert(ticket, Ticket{slug, version, now.addSecs(kTicketLifetime)});
    return ticket;
}

std::optional<DownloadTickets::Ticket> DownloadTickets::find(const QString& ticket) const {
    std::lock_guard lock(m_mutex);
    const auto it = m_tickets.constFind(ticket);
    // A ticket still counts at the exact moment it expires.
    if (it == m_tickets.constEnd() || it->expiresAt < m_clock.now())
        return std::nullopt;
    return *it;
}
