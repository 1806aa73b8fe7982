/*
 * Counts down on a boot-clock timerfd and turns its expiry, seen by a socket notifier on the event
 * loop, into timeout(). If the descriptor cannot be created, m_fd stays negative and start(),
 * stop() and isActive() go to a plain QTimer instead. The notifier's enabled state doubles as the
 * running flag.
 */
#include "BootClockTimer.h"

#include <QSocketNotifier>
#include <QTimer>

#include <cerrno>
#include <ctime>
#include <sys/timerfd.h>
#include <unistd.h>

BootClockTimer::BootClockTimer(QObject* parent)
    : ClockTimer(parent) {
    m_fd = ::timerfd_create(CLOCK_BOOTTIME, TFD_NONBLOCK | TFD_CLOEXEC);
    if (m_fd >= 0) {
        m_notifier = std::make_unique<QSocketNotifier>(m_fd, QSocketNotifier::Read);
        m_notifier->setEnabled(false);
        connect(m_notifier.get(), &QSocketNotifier::activated, this, &BootClockTimer::fire);
    } else {
        m_fallback = new QTimer(this);
        m_fallback->setSingleShot(true);
        connect(m_fallback, &QTimer::timeout, this, &BootClockTimer::timeout);
    }
}

BootClockTimer::~BootClockTimer() {
    // The notifier must go before the descriptor it watches is closed.
    m_notifier.reset();
    if (m_fd >= 0)
        ::close(m_fd);
}

void BootClockTimer::start(std::chrono::milliseconds interval) {
    if (m_fd < 0) {
        m_fallback->start(interval);
        return;
    }
    // A zero it_value would disarm the timer, so shorter waits become 1 ms. 90500 ms splits into
    // 90 s and 500000000 ns.
    const auto ms = std::max<qint64>(interval.count(), 1);
    itimerspec setting{};
    setting.it_value.tv_sec = time_t(ms / 1000);
    setting.it_value.tv_nsec = long(ms % 1000) * 1000000L;
    ::timerfd_settime(m_fd, 0, &setting, nullptr);
    m_notifier->setEnabled(true);
}

void BootClockTimer::stop() {
    if (m_fd < 0) {
        m_fallback->stop();
        return;
    }
    // An all-zero setting disarms the timer.
    itimerspec setting{};
    ::timerfd_settime(m_fd, 0, &setting, nullptr);
    m_notifier->setEnabled(false);
}

bool BootClockTimer::isActive() const {
    return m_fd < 0 ? m_fallback->isActive() : m_notifier->isEnabled();
}

void BootClockTimer::fire() {
    quint64 expirations = 0;
    // Repeats a read interrupted by a signal; a successful one clears the descriptor's readiness.
    while (::read(m_fd, &expirations, sizeof expirations) < 0 && errno == EINTR) {
    }
    // Disabled before the signal, so that a slot which calls start() again is not undone.
    m_notifier->setEnabled(false);
    Q_EMIT timeout();
}
