#pragma once

#include <QCoro/QCoroTask>
#include <QDBusConnection>
#include <QString>
#include <QStringList>

#include <optional>
#include <utility>

// The user's service manager, which starts the client's timed work while no window is open;
// tests hand in their own.
class UserUnitManager {
public:
    virtual ~UserUnitManager() = default;
    // Whether the session has such a manager.
    virtual bool isAvailable() = 0;
    // Enables and starts `timer`, or stops and disables it. Why it failed, or nothing.
    virtual QCoro::Task<std::optional<QString>> setTimerEnabled(QString timer, bool enabled) = 0;

    // systemd's user manager on the session bus.
    static UserUnitManager& system();
};

// org.freedesktop.systemd1 on `bus`: EnableUnitFiles or DisableUnitFiles, Reload, then StartUnit or
// StopUnit of the timer.
class SystemdUserUnitManager : public UserUnitManager {
public:
    explicit SystemdUserUnitManager(QDBusConnection bus)
        : m_bus(std::move(bus)) {}
    bool isAvailable() override;
    QCoro::Task<std::optional<QString>> setTimerEnabled(QString timer, bool enabled) override;

    static constexpr int callTimeoutMs = 10000;

private:
    QDBusConnection m_bus;
};
