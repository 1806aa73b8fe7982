/*
 * Supplies the system clock: UTC wall time, and timers backed either by a QTimer or by the boot
 * clock. singleShot() is built on the virtual createTimer(), so the delayed tasks of another clock
 * run on that clock's own timers.
 */
#include "Clock.h"

#include "BootClockTimer.h"

#include <QTimer>

namespace {
// A QTimer behind the clock's timer.
class EventLoopTimer final : public ClockTimer {
public:
    explicit EventLoopTimer(Qt::TimerType type) {
        m_timer.setSingleShot(true);
        m_timer.setTimerType(type);
        connect(&m_timer, &QTimer::timeout, this, &ClockTimer::timeout);
    }

    void start(std::chrono::milliseconds interval) override { m_timer.start(interval); }
    void stop() override { m_timer.stop(); }
    bool isActive() const override { return m_timer.isActive(); }

private:
    QTimer m_timer;
};

class SystemClock final : public Clock {
public:
    QDateTime now() const override { return QDateTime::currentDateTimeUtc(); }

    std::unique_ptr<ClockTimer> createTimer(TimerKind kind) override {
        // The coarse kind leaves the switch for the return below it, which also covers a value
        // outside the enum.
        switch (kind) {
        case TimerKind::boot:
            return std::make_unique<BootClockTimer>();
        case TimerKind::precise:
            return std::make_unique<EventLoopTimer>(Qt::PreciseTimer);
        case TimerKind::coarse:
            break;
        }
        return std::make_unique<EventLoopTimer>(Qt::CoarseTimer);
    }
};
} // namespace

void Clock::singleShot(std::chrono::milliseconds delay, QObject* context, std::function<void()> task, TimerKind kind) {
    Q_ASSERT(context);
    // The timer belongs to the context: it goes with it, and the task with it.
    ClockTimer* timer = createTimer(kind).release();
    timer->setParent(context);
    QObject::connect(timer, &ClockTimer::timeout, context, [timer, task = std::move(task)] {
        // Comes before the task: a task that deletes the context deletes the timer too, and the
        // pointer would then be dangling. Deletion is deferred because the timer is still
        // emitting.
        timer->deleteLater();
        task();
    });
    timer->start(delay);
}

Clock& Clock::system() {
    // Built on first use and shared by the whole process.
    static SystemClock clock;
    return clock;
}
