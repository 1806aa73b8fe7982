#pragma once

#include <QDBusConnection>

#include <optional>
#include <utility>

// The machine's power as a background run reads it; what cannot be read is absent.
struct PowerState {
    bool onBattery = false;
    std::optional<double> batteryPercent; // 0–100, the battery the desktop shows
    bool powerSaver = false;
};

// Where a background run reads the power state; tests hand in their own.
class PowerConditions {
public:
    virtual ~PowerConditions() = default;
    virtual PowerState read() = 0;

    // UPower (OnBattery, the display device's Percentage) and power-profiles-daemon (ActiveProfile)
    // on the system bus. A service that is not there says nothing.
    static PowerConditions& system();
};

// The system's sources read over `bus` (the system bus, or a test's).
class DBusPowerConditions : public PowerConditions {
public:
    explicit DBusPowerConditions(QDBusConnection bus)
        : m_bus(std::move(bus)) {}
    PowerState read() override;

    // How long one property read may take before the service counts as absent.
    static constexpr int callTimeoutMs = 1000;

private:
    QDBusConnection m_bus;
};
