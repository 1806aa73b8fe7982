#pragma once

#include <QObject>

#include <chrono>
#include <memory>

class QSocketNotifier;
class QTimer;

// A single-shot timer on the clock that keeps counting while the machine sleeps, so that a wait of
// five minutes ends five minutes later in real time, suspend included.
class BootClockTimer : public QObject {
    Q_OBJECT

public:
    explicit BootClockTimer(QObject* parent = nullptr);
    ~BootClockTimer() override;

    // Starts (or restarts) the countdown.
    void start(std::chrono::milliseconds interval);
    void stop();

Q_SIGNALS:
    void timeout();

private:
    void fire();

    int m_fd = -1;
    std::unique_ptr<QSocketNotifier> m_notifier;
    QTimer* m_fallback = nullptr; // only where the boot clock cannot be used
};
