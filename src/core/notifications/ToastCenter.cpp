#include "ToastCenter.h"

ToastCenter::ToastCenter(Clock& clock, QObject* parent)
    : QObject(parent)
    // Monotonic and without slack: a 3 s toast goes after 3 s.
    , m_dismissTask(clock.createTimer(Clock::TimerKind::precise)) {
    connect(m_dismissTask.get(), &ClockTimer::timeout, this, &ToastCenter::dismiss);
}

void ToastCenter::setMessage(const std::optional<QString>& message) {
    if (m_message == message)
        return;
    m_message = message;
    Q_EMIT messageChanged();
}

void ToastCenter::setMessageText(const QString& text) {
    setMessage(text.isEmpty() ? std::nullopt : std::optional(text));
}

void ToastCenter::show(const QString& message, std::chrono::milliseconds duration) {
    // Cancel first, so that a stale dismissal never clears the new message.
    m_dismissTask->stop();
    setMessage(message);
    m_dismissText = message;
    m_dismissTask->start(duration);
}

void ToastCenter::dismiss() {
    // A direct write may have replaced the text this dismissal belongs to: leave that one alone.
    if (m_message && *m_message == m_dismissText)
        setMessage(std::nullopt);
}
