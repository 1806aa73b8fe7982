#pragma once

#include <QObject>
#include <QSocketNotifier>

#include <memory>

// Turns Ctrl-C (SIGINT) and a request to end (SIGTERM) into a signal on the main thread while it
// exists; afterwards the default handling returns.
class InterruptNotifier : public QObject {
    Q_OBJECT

public:
    explicit InterruptNotifier(QObject* parent = nullptr);
    ~InterruptNotifier() override;

Q_SIGNALS:
    void interrupted();

private:
    std::unique_ptr<QSocketNotifier> m_notifier;
};
