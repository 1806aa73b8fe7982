#pragma once

#include "platform/Clock.h"

#include <chrono>
#include <functional>
#include <memory>

// One call that runs after a delay on a clock, at most one pending at a time. The carousel waits
// through it, so that tests can move time on by hand instead of sleeping.
class DelayedCall {
public:
    explicit DelayedCall(Clock& clock);

    // Replaces the pending call, if any.
    void start(std::chrono::milliseconds delay, std::function<void()> action);
    void cancel();
    bool isPending() const { return m_timer->isActive(); }

private:
    std::unique_ptr<ClockTimer> m_timer;
    std::function<void()> m_action;
};
