#pragma once

#include "platform/Clock.h"

#include <QObject>
#include <QString>

#include <chrono>
#include <memory>
#include <optional>

// The one short message floating over the window. A new message replaces the old one at once and
// gets its full time; there is no queue.
class ToastCenter : public QObject {
    Q_OBJECT
    // Empty while no toast is shown.
    Q_PROPERTY(QString message READ messageText WRITE setMessageText NOTIFY messageChanged)

public:
    // Counts a toast's time on `clock`.
    explicit ToastCenter(Clock& clock, QObject* parent = nullptr);

    const std::optional<QString>& message() const { return m_message; }
    // Writing nothing hides the toast at once.
    void setMessage(const std::optional<QString>& message);

    // Shows `message` and hides it `duration` later, unless another text is on screen by then.
    void show(const QString& message, std::chrono::milliseconds duration);
    // The same, for the window's views.
    Q_INVOKABLE void show(const QString& message, int durationMs) {
        show(message, std::chrono::milliseconds(durationMs));
    }

Q_SIGNALS:
    void messageChanged();

private:
    QString messageText() const { return m_message.value_or(QString()); }
    void setMessageText(const QString& text);
    void dismiss();

    std::optional<QString> m_message;
    std::unique_ptr<ClockTimer> m_dismissTask;
    QString m_dismissText;
};
