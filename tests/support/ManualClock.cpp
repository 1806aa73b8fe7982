/*
 * Implements timers that register with their clock by raw pointer and are fired by advance(),
 * which hops from one due moment to the next. Clock and timers may be destroyed in either order,
 * as each tells the other: a timer erases itself from m_timers, and a dying clock detaches those
 * left.
 */
#include "ManualClock.h"

#include <algorithm>

class ManualClockTimer final : public ClockTimer {
public:
    explicit ManualClockTimer(ManualClock& clock)
        : m_clock(&clock) {
        clock.m_timers.push_back(this);
    }

    ~ManualClockTimer() override {
        if (m_clock)
            std::erase(m_clock->m_timers, this);
    }

    void start(std::chrono::milliseconds interval) override {
        if (!m_clock)
            return;
        // A negative interval counts as zero. The due moment is in elapsed time, so setNow() does
        // not shift it.
        m_due = m_clock->m_elapsed + std::max<qint64>(interval.count(), 0);
        m_start = ++m_clock->m_starts;
        m_active = true;
    }
    void stop() override { m_active = false; }
    bool isActive() const override { return m_active; }

    bool isBefore(const ManualClockTimer& other) const {
        return m_due != other.m_due ? m_due < other.m_due : m_start < other.m_start;
    }
    qint64 due() const { return m_due; }
    void detach() {
        m_clock = nullptr;
        m_active = false;
    }
    // Inactive before the signal goes out, so that a receiver may start the timer again and have
    // that last.
    void fire() {
        m_active = false;
        Q_EMIT timeout();
    }

private:
    ManualClock* m_clock;
    qint64 m_due = 0;
    quint64 m_start = 0;
    bool m_active = false;
};

ManualClock::ManualClock(QDateTime start)
    : m_now(start.toUTC()) {}

ManualClock::~ManualClock() {
    for (ManualClockTimer* timer : m_timers)
        timer->detach();
}

std::unique_ptr<ClockTimer> ManualClock::createTimer(TimerKind) {
    return std::make_unique<ManualClockTimer>(*this);
}

void ManualClock::advance(std::chrono::milliseconds by) {
    const qint64 end = m_elapsed + std::max<qint64>(by.count(), 0);
    // Looked for again after each timer: its receivers may start, stop or delete timers.
    while (ManualClockTimer* timer = nextDue(end)) {
        // With timers due at 100 and 250, advance(300) from 0 moves the time by 100, then 150, and
        // the last 50 after the loop.
        m_now = m_now.addMSecs(timer->due() - m_elapsed);
        m_elapsed = timer->due();
        timer->fire();
    }
    m_now = m_now.addMSecs(end - m_elapsed);
    m_elapsed = end;
}

int ManualClock::runningTimers() const {
    return int(
        std::count_if(m_timers.cbegin(), m_timers.cend(), [](const ManualClockTimer* t) { return t->isActive(); }));
}

ManualClockTimer* ManualClock::nextDue(qint64 until) const {
    ManualClockTimer* first = nullptr;
    for (ManualClockTimer* timer : m_timers) {
        if (timer->isActive() && timer->due() <= until && (!first || timer->isBefore(*first)))
            first = timer;
    }
    return first;
}
