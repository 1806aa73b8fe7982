/*
 * Keeps a mutex-guarded map from fault name to its JSON parameters. set() accepts a name only from
 * the fixed list; find() and take() look it up and hand back a copy, so callers read parameters
 * without holding the lock. find() leaves the entry as it is, while take() also uses up one of its
 * limited turns.
 */
#include "FaultSwitches.h"

const QStringList& FaultSwitches::names() {
    static const QStringList all{
        QStringLiteral("shelf-500"),
        QStringLiteral("shelf-invalid"),
        QStringLiteral("shelf-delay"),
        QStringLiteral("shelf-cacheable"),
        QStringLiteral("shelf-oversized"),
        QStringLiteral("token-error"),
        QStringLiteral("token-missing-access-token"),
        QStringLiteral("download-404-after-redirect"),
        QStringLiteral("download-403-after-redirect"),
        QStringLiteral("download-truncated"),
        QStringLiteral("download-no-content-length"),
        QStringLiteral("download-throttle"),
        QStringLiteral("download-drop"),
        QStringLiteral("download-ignore-range"),
        QStringLiteral("download-etag-change"),
        QStringLiteral("archive-unsigned"),
        QStringLiteral("archive-tampered"),
        QStringLiteral("archive-dotdot"),
        QStringLiteral("archive-no-app"),
        QStringLiteral("archive-nested"),
        QStringLiteral("api-status"),
        QStringLiteral("api-hang"),
        QStringLiteral("service-down"),
    };
    return all;
}

bool FaultSwitches::set(const QString& name, const QJsonObject& params) {
    // The list never changes once built, so this check can run before the lock is taken.
    if (!names().contains(name))
        return false;
    std::lock_guard lock(m_mutex);
    // Setting a fault that is already on replaces its parameters, including what was left of a
    // "times" count.
    m_faults.insert(name, params);
    return true;
}

void FaultSwitches::clear(const QString& name) {
    std::lock_guard lock(m_mutex);
    m_faults.remove(name);
}

void FaultSwitches::clearAll() {
    std::lock_guard lock(m_mutex);
    m_faults.clear();
}

QStringList FaultSwitches::active() const {
    std::lock_guard lock(m_mutex);
    return m_faults.keys();
}

std::optional<QJsonObject> FaultSwitches::find(const QString& name, const QString& slug) const {
    std::lock_guard lock(m_mutex);
    const auto it = m_faults.constFind(name);
    if (it == m_faults.constEnd())
        return std::nullopt;
    // Without a "slug" parameter this is empty and the fault fits every slug. A fault limited to
    // one slug is not found by a caller that passes none.
    const QString only = it->value(u"slug").toString();
    if (!only.isEmpty() && only != slug)
        return std::nullopt;
    return *it;
}

std::optional<QJsonObject> FaultSwitches::take(const QString& name, const QString& slug) {
    std::lock_guard lock(m_mutex);
    const auto it = m_faults.find(name);
    if (it == m_faults.end())
        return std::nullopt;
    const QString only = it->value(u"slug").toString();
    if (!only.isEmpty() && only != slug)
        return std::nullopt;
    // Copied before the countdown, because erasing ends the life of the entry. With "times" 2, the
    // first call returns 2 and stores 1; the second returns 1 and removes the fault. Doing it all
    // under one lock keeps two requests from both using the last turn.
    const QJsonObject params = *it;
    const qint64 times = params.value(u"times").toInteger(0);
    if (times == 1)
        m_faults.erase(it);
    else if (times > 1)
        it->insert(QStringLiteral("times"), times - 1);
    return params;
}
