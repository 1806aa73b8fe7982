#pragma once

#include <QDBusConnection>
#include <QString>
#include <utility>

// Keeps the machine from sleeping or shutting down for a moment while work that must not be cut
// short runs; tests hand in their own.
class SleepInhibitor {
public:
    virtual ~SleepInhibitor() = default;
    // Asks for a delay of sleep and shutdown, saying `why`; true when it is held. Holding it twice
    // keeps the first.
    virtual bool hold(const QString& why) = 0;
    virtual void release() = 0;
    virtual bool isHeld() const = 0;

    // logind's delay inhibitor on the system bus.
    static SleepInhibitor& system();
};

// logind's Inhibit("sleep:shutdown", "Quorvane", why, "delay") over `bus`: the delay lasts while
// the descriptor it returns is open.
class LogindSleepInhibitor : public SleepInhibitor {
public:
    explicit LogindSleepInhibitor(QDBusConnection bus)
        : m_bus(std::move(bus)) {}
    ~LogindSleepInhibitor() override { release(); }
    bool hold(const QString& why) override;
    void release() override;
    bool isHeld() const override { return m_descriptor >= 0; }

private:
    QDBusConnection m_bus;
    int m_descriptor = -1;
};

// Holds `inhibitor` for as long as it lives.
class SleepInhibition {
public:
    SleepInhibition(SleepInhibitor& inhibitor, const QString& why)
        : m_inhibitor(inhibitor) {
        m_inhibitor.hold(why);
    }
    ~SleepInhibition() { m_inhibitor.release(); }
    SleepInhibition(const SleepInhibition&) = delete;
    SleepInhibition& operator=(const SleepInhibition&) = delete;

private:
    SleepInhibitor& m_inhibitor;
};
