#pragma once

#include <QDateTime>
#include <QObject>

#include <chrono>
#include <functional>
#include <memory>

// A single-shot countdown on a Clock. start() (re)starts it from the full interval; timeout()
// fires once when it has run out, unless stop() came first.
class ClockTimer : public QObject {
    Q_OBJECT

public:
    virtual void start(std::chrono::milliseconds interval) = 0;
    virtual void stop() = 0;
    virtual bool isActive() const = 0;

Q_SIGNALS:
    void timeout();

protected:
    explicit ClockTimer(QObject* parent = nullptr)
        : QObject(parent) {}
};

// The time as the client reads it and the waits it counts. Whatever stamps a time or waits for
// time to pass takes its clock, so that tests can move time on by hand instead of sleeping.
class Clock {
public:
    // How a timer of the system clock counts; a test clock treats them all alike.
    enum class TimerKind {
        coarse,  // the event loop's default: may end a little late
        precise, // ends on the millisecond (a text shown for 3 s goes after 3 s)
        boot,    // counts while the machine sleeps too: a wait of real time
    };

    Q_DISABLE_COPY_MOVE(Clock)
    virtual ~Clock() = default;

    // The wall time, in UTC.
    virtual QDateTime now() const = 0;
    // A stopped timer on this clock, owned by the caller.
    virtual std::unique_ptr<ClockTimer> createTimer(TimerKind kind = TimerKind::coarse) = 0;

    // Runs `task` once `delay` from now, unless `context` is gone by then. Nothing cancels it.
    void singleShot(std::chrono::milliseconds delay, QObject* context, std::function<void()> task,
                    TimerKind kind = TimerKind::coarse);

    // The machine's clock: QTimer on the event loop, BootClockTimer for boot waits.
    static Clock& system();

protected:
    Clock() = default;
};
