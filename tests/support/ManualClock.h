#pragma once

#include "platform/Clock.h"

#include <QDateTime>

#include <chrono>
#include <vector>

class ManualClockTimer;

// A clock that stands still until the test moves it on. Its timers fire only inside advance(), each
// at its own moment and in the order they fall due (those started on the same moment in the order
// they were started), timers started by a timer's receivers included. Every kind of timer counts
// alike. Outlives its timers, or leaves them unable to fire.
class ManualClock final : public Clock {
public:
    // Starts at `start`, by default the real time when it is made, so that the times a test's
    // service stamps read alike here.
    explicit ManualClock(QDateTime start = QDateTime::currentDateTimeUtc());
    ~ManualClock() override;

    QDateTime now() const override { return m_now; }
    std::unique_ptr<ClockTimer> createTimer(TimerKind kind = TimerKind::coarse) override;

    // Sets the wall time; running timers go on counting as before (as the system's timers do when
    // the wall clock is set).
    void setNow(const QDateTime& now) { m_now = now.toUTC(); }
    // Moves time on by `by`; now() reads the moment of each timer while its receivers run.
    void advance(std::chrono::milliseconds by);

    // How many timers run.
    int runningTimers() const;

private:
    friend class ManualClockTimer;

    // The running timer that falls due first, if it does by `until`.
    ManualClockTimer* nextDue(qint64 until) const;

    QDateTime m_now;
    qint64 m_elapsed = 0; // milliseconds moved on since the clock was made
    quint64 m_starts = 0; // timers started so far, for the order of those due on the same moment
    std::vector<ManualClockTimer*> m_timers;
};
