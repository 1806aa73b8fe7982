#include "ReplyLimits.h"

#include "platform/Clock.h"

#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>

#include <memory>

namespace {
constexpr auto totalAttribute = static_cast<QNetworkRequest::Attribute>(QNetworkRequest::User + 11);
constexpr auto leastBytesAttribute = static_cast<QNetworkRequest::Attribute>(QNetworkRequest::User + 12);
constexpr auto windowAttribute = static_cast<QNetworkRequest::Attribute>(QNetworkRequest::User + 13);
constexpr auto mostBytesAttribute = static_cast<QNetworkRequest::Attribute>(QNetworkRequest::User + 14);
constexpr char breachProperty[] = "quorvane.replyLimitBreach";

// Lives as the reply's child: its timers and connections end with the reply.
class ReplyWatch final : public QObject {
public:
    ReplyWatch(QNetworkReply* reply, const ReplyLimits& limits, Clock& clock)
        : QObject(reply)
        , m_reply(reply)
        , m_limits(limits) {
        if (limits.total.count() > 0) {
            m_total = clock.createTimer();
            connect(m_total.get(), &ClockTimer::timeout, this, [this] { end(ReplyLimits::Breach::tookTooLong); });
            m_total->start(limits.total);
        }
        if (limits.leastBytes > 0 && limits.window.count() > 0) {
            m_window = clock.createTimer();
            connect(m_window.get(), &ClockTimer::timeout, this, &ReplyWatch::windowEnded);
            m_window->start(limits.window);
        }
        // Progress is reported a few times a second only; a reader that takes the body at its end
        // (as Qt Quick's images do) leaves all of it in the reply, which is seen at every piece.
        connect(reply, &QNetworkReply::readyRead, this, [this] {
            if (m_limits.mostBytes > 0 && m_reply->bytesAvailable() > m_limits.mostBytes)
                end(ReplyLimits::Breach::tooLarge);
        });
        connect(reply, &QNetworkReply::downloadProgress, this, [this](qint64 received, qint64) {
            m_received = received;
            if (m_limits.mostBytes > 0 && received > m_limits.mostBytes)
                endSoon(ReplyLimits::Breach::tooLarge);
        });
        connect(reply, &QNetworkReply::metaDataChanged, this, [this] {
            const QVariant length = m_reply->header(QNetworkRequest::ContentLengthHeader);
            if (m_limits.mostBytes > 0 && length.isValid() && length.toLongLong() > m_limits.mostBytes)
                end(ReplyLimits::Breach::tooLarge);
        });
        // A reader that gives up closes the reply, whose transfer would go on to its end (for ever,
        // for an endless body) with the bytes thrown away: nobody reads them, so it ends now.
        connect(reply, &QIODevice::aboutToClose, this, [this] {
            QMetaObject::invokeMethod(
                this,
                [this] {
                    if (m_reply && !m_reply->isFinished())
                        m_reply->abort();
                },
                Qt::QueuedConnection);
        });
        connect(reply, &QNetworkReply::finished, this, [this] {
            if (m_total)
                m_total->stop();
            if (m_window)
                m_window->stop();
        });
    }

private:
    void windowEnded() {
        if (m_received - m_windowStart < m_limits.leastBytes)
            return end(ReplyLimits::Breach::tooSlow);
        m_windowStart = m_received;
        m_window->start(m_limits.window);
    }

    void end(ReplyLimits::Breach breach) {
        if (!m_reply || m_reply->isFinished() || m_reply->property(breachProperty).isValid())
            return;
        m_reply->setProperty(breachProperty, int(breach));
        m_reply->abort();
    }

    // From inside the reply's own signals: aborting there finishes it in the middle of them.
    void endSoon(ReplyLimits::Breach breach) {
        QMetaObject::invokeMethod(
            this, [this, breach] { end(breach); }, Qt::QueuedConnection);
    }

    QPointer<QNetworkReply> m_reply;
    ReplyLimits m_limits;
    std::unique_ptr<ClockTimer> m_total;
    std::unique_ptr<ClockTimer> m_window;
    qint64 m_received = 0;
    qint64 m_windowStart = 0;
};
} // namespace

void ReplyLimits::applyTo(QNetworkRequest& request) const {
    request.setAttribute(totalAttribute, qint64(total.count()));
    request.setAttribute(leastBytesAttribute, leastBytes);
    request.setAttribute(windowAttribute, qint64(window.count()));
    request.setAttribute(mostBytesAttribute, mostBytes);
}

ReplyLimits ReplyLimits::of(const QNetworkRequest& request) {
    ReplyLimits limits;
    limits.total = std::chrono::milliseconds(request.attribute(totalAttribute).toLongLong());
    limits.leastBytes = request.attribute(leastBytesAttribute).toLongLong();
    limits.window = std::chrono::milliseconds(request.attribute(windowAttribute).toLongLong());
    limits.mostBytes = request.attribute(mostBytesAttribute).toLongLong();
    return limits;
}

void ReplyLimits::watch(QNetworkReply* reply, const ReplyLimits& limits, Clock& clock) {
    if (!reply || limits.isEmpty() || reply->isFinished())
        return;
    new ReplyWatch(reply, limits, clock);
}

ReplyLimits::Breach ReplyLimits::breach(const QNetworkReply* reply) {
    const QVariant breach = reply ? reply->property(breachProperty) : QVariant();
    return breach.isValid() ? static_cast<Breach>(breach.toInt()) : Breach::none;
}
