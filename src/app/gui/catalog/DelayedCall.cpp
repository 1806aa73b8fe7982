/*
 * Holds a single action beside a timer: the timeout takes the action out and runs it, and a
 * timeout that finds none does nothing.
 */
#include "DelayedCall.h"

DelayedCall::DelayedCall(Clock& clock)
    : m_timer(clock.createTimer(Clock::TimerKind::precise)) {
    QObject::connect(m_timer.get(), &ClockTimer::timeout, [this] {
        // The action may start the next wait, which replaces m_action.
        const std::function<void()> action = std::move(m_action);
        // A moved-from std::function has an unspecified state, so it is emptied explicitly.
        m_action = nullptr;
        if (action)
            action();
    });
}

void DelayedCall::start(std::chrono::milliseconds delay, std::function<void()> action) {
    m_action = std::move(action);
    m_timer->start(delay);
}

void DelayedCall::cancel() {
    m_timer->stop();
    m_action = nullptr;
}
