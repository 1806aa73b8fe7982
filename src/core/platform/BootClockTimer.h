#pragma once

#include "Clock.h"

#include <chrono>
#include <memory>

class QSocketNotifier;
class QTimer;

// A single-shot timer on the clock that keeps counting while the machine sleeps, so that a wait of
// five minutes ends five minutes later in real time, suspend included. The system clock's boot
// timers.
class BootClockTimer final : public ClockTimer {
    Q_OBJECT

public:
    explicit BootClockTimer(QObject* parent = nullptr);
    ~BootClockTimer() override;

    // Starts (or restarts) the countdown.
    void start(std::chrono::milliseconds interval) override;
    void stop() override;
    bool isActive() const override;

private:
    void fire();

    int m_fd = -1;
    std::unique_ptr<QSocketNotifier> m_notifier;
    QTimer* m_fallback = nullptr; // only where the boot clock cannot be used
};
