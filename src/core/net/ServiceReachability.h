#pragma once

#include "platform/Clock.h"

#include <QObject>
#include <QString>

#include <array>
#include <chrono>
#include <memory>

// Whether the service answers, as the requests made to it find out, and when to try again while it
// does not. Requests report how they ended; while the last one failed, `retryRequested` fires after
// 5 s, 15 s, 60 s and then every 5 minutes, at once when the system reports the network back, and
// at once on retryNow(). One per process, on the main thread.
class ServiceReachability : public QObject {
    Q_OBJECT
    Q_PROPERTY(State state READ state NOTIFY stateChanged)
    Q_PROPERTY(QString reason READ reason NOTIFY stateChanged)
    Q_PROPERTY(bool networkDown READ networkDown NOTIFY stateChanged)

public:
    // Capitalised for QML, which reads enumeration keys only when they start with a capital.
    enum class State {
        Reachable,   // the last request got an answer
        Offline,     // the last request found no way to the service (no route, refused, no answer in time)
        Unavailable, // the service answered with a server error or asked to come back later
    };
    Q_ENUM(State)

    // Waits between retries on `clock`.
    explicit ServiceReachability(Clock& clock, QObject* parent = nullptr);

    State state() const { return m_state; }
    bool isReachable() const { return m_state == State::Reachable; }
    // Why the last request failed, for a message: the transport's own words or "HTTP 503".
    const QString& reason() const { return m_reason; }
    // While Offline: whether the way to the service is missing altogether (no route or name lookup
    // for the last request, or the system reports no network), rather than a service that is there
    // and keeps quiet or refuses the connection.
    bool networkDown() const;

    // How a request to the service ended; `noRoute` when it found no way to the service at all.
    void reportAnswered();
    void reportUnreachable(const QString& reason, bool noRoute = false);
    void reportStatus(int status);
    // True for the statuses that mean "not now" rather than "no".
    static bool isServerTrouble(int status) { return status >= 500 || status == 429; }

    // Follows the system's own view of the network: when it comes back, a retry is due at once.
    void watchSystemNetwork();
    // "Retry": a retry is due now, whatever the state.
    void retryNow();

    // The waits between retries; the last one repeats.
    static constexpr std::array<std::chrono::milliseconds, 4> retryDelays{
        std::chrono::seconds(5), std::chrono::seconds(15), std::chrono::seconds(60), std::chrono::minutes(5)};

Q_SIGNALS:
    void stateChanged();
    // Requests that failed should be tried again now.
    void retryRequested();
    // A request got through after the service could not be reached.
    void reachedAgain();

private:
    void setState(State state, QString reason, bool noRoute = false);
    void scheduleNextRetry();
    void retryDue();

    State m_state = State::Reachable;
    QString m_reason;
    bool m_noRoute = false;
    std::unique_ptr<ClockTimer> m_retryTimer;
    std::size_t m_retries = 0;
};
