/*
 * Turns the outcome of each request into a state, a reason and a retry schedule. The report
 * methods end in setState(), which stops the timer on an answer and otherwise sees that a wait is
 * running. When the wait ends, retryDue() starts the next one and asks listeners to repeat their
 * requests, whose reports come back in here.
 */
#include "ServiceReachability.h"

#include <QNetworkInformation>

ServiceReachability::ServiceReachability(Clock& clock, QObject* parent)
    : QObject(parent)
    , m_retryTimer(clock.createTimer()) {
    connect(m_retryTimer.get(), &ClockTimer::timeout, this, &ServiceReachability::retryDue);
}

void ServiceReachability::reportAnswered() {
    setState(State::Reachable, {});
}

void ServiceReachability::reportUnreachable(const QString& reason, bool noRoute) {
    QString text = reason.trimmed();
    if (text.endsWith(u'.'))
        text.chop(1);
    setState(State::Offline, text, noRoute);
}

bool ServiceReachability::networkDown() const {
    if (m_state != State::Offline)
        return false;
    if (m_noRoute)
        return true;
    const QNetworkInformation* system = QNetworkInformation::instance();
    return system && system->reachability() == QNetworkInformation::Reachability::Disconnected;
}

void ServiceReachability::reportStatus(int status) {
    if (isServerTrouble(status))
        setState(State::Unavailable, QStringLiteral("HTTP %1").arg(status));
    else
        reportAnswered();
}

void ServiceReachability::watchSystemNetwork() {
    // The NetworkManager backend where there is one; without any, the schedule alone retries.
    if (!QNetworkInformation::instance() &&
        !QNetworkInformation::loadBackendByFeatures(QNetworkInformation::Feature::Reachability))
        return;
    connect(QNetworkInformation::instance(), &QNetworkInformation::reachabilityChanged, this,
            [this](QNetworkInformation::Reachability reachability) {
                // The bar's words follow the system's view.
                if (!isReachable())
                    Q_EMIT stateChanged();
                if (reachability == QNetworkInformation::Reachability::Online && !isReachable())
                    retryDue();
            });
}

void ServiceReachability::retryNow() {
    retryDue();
}

void ServiceReachability::setState(State state, QString reason, bool noRoute) {
    if (state == State::Reachable) {
        m_retryTimer->stop();
        m_retries = 0;
    } else if (!m_retryTimer->isActive()) {
        // A failure reported during a running wait does not restart it, so several requests
        // failing together use up one step of the schedule.
        scheduleNextRetry();
    }
    // The timer is dealt with before this check: a repeated failure with the same reason emits
    // nothing but still needs its next retry.
    if (state == m_state && reason == m_reason && noRoute == m_noRoute)
        return;
    const bool back = state == State::Reachable && m_state != State::Reachable;
    m_state = state;
    m_reason = std::move(reason);
    m_noRoute = noRoute;
    Q_EMIT stateChanged();
    if (back)
        Q_EMIT reachedAgain();
}

// m_retries 0 picks 5 s and 3 picks 5 minutes; from 4 on the index is held at 3.
void ServiceReachability::scheduleNextRetry() {
    // The last wait repeats for as long as the service stays away.
    m_retryTimer->start(retryDelays[std::min(m_retries, retryDelays.size() - 1)]);
    ++m_retries;
}

void ServiceReachability::retryDue() {
    m_retryTimer->stop();
    // The next wait starts now; an answer to this retry stops it.
    if (!isReachable())
        scheduleNextRetry();
    // Emitted after the next wait has started: a listener that reports a failure within this call
    // finds the timer active and uses up no further step.
    Q_EMIT retryRequested();
}
