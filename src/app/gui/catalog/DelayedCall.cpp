#include "DelayedCall.h"

TimerDelayedCall::TimerDelayedCall() {
    m_timer.setSingleShot(true);
    m_timer.setTimerType(Qt::PreciseTimer);
    QObject::connect(&m_timer, &QTimer::timeout, [this] {
        // The action may start the next wait, which replaces m_action.
        const std::function<void()> action = std::move(m_action);
        m_action = nullptr;
        if (action)
            action();
    });
}

void TimerDelayedCall::start(std::chrono::milliseconds delay, std::function<void()> action) {
    m_action = std::move(action);
    m_timer.start(delay);
}

void TimerDelayedCall::cancel() {
    m_timer.stop();
    m_action = nullptr;
}
