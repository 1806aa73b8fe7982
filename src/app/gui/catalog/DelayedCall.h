#pragma once

#include <QTimer>

#include <chrono>
#include <functional>

// One call that runs after a delay, at most one pending at a time. The carousel waits through it,
// so that tests can move time on by hand instead of sleeping.
class DelayedCall {
public:
    virtual ~DelayedCall() = default;
    // Replaces the pending call, if any.
    virtual void start(std::chrono::milliseconds delay, std::function<void()> action) = 0;
    virtual void cancel() = 0;
    virtual bool isPending() const = 0;
};

// The real one: a single-shot timer on the main thread.
class TimerDelayedCall final : public DelayedCall {
public:
    TimerDelayedCall();
    void start(std::chrono::milliseconds delay, std::function<void()> action) override;
    void cancel() override;
    bool isPending() const override { return m_timer.isActive(); }

private:
    QTimer m_timer;
    std::function<void()> m_action;
};
