#pragma once

#include <QObject>
#include <QPointer>

// Account work that waits on its way (for the keyring, the service, the browser) and must leave the
// state alone once it has been overtaken: its owner is gone, or the owner moved a counter on since
// the work began (another sign-in, a sign-out, a replaced attempt). Taken when the work begins and
// asked after every wait.
class OvertakenGuard {
public:
    // Overtaken only when `owner` goes.
    explicit OvertakenGuard(const QObject& owner)
        : m_owner(&owner) {}
    // Also once `counter`, which lives as long as `owner`, no longer holds the value it holds now.
    OvertakenGuard(const QObject& owner, const quint64& counter)
        : m_owner(&owner)
        , m_counter(&counter)
        , m_seen(counter) {}

    bool ownerGone() const { return m_owner.isNull(); }
    bool overtaken() const { return ownerGone() || (m_counter && *m_counter != m_seen); }

private:
    QPointer<const QObject> m_owner;
    const quint64* m_counter = nullptr;
    quint64 m_seen = 0;
};
