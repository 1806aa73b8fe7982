#pragma once

#include <QDateTime>

#include <atomic>
#include <chrono>

// The time by which the service lets things expire: authorisation codes, sign-in pages, access
// tokens, download addresses and a "service-down" fault. It is the system's clock moved forward by
// what control/clock asked for, so that a test sees an expiry without waiting for it. The dates the
// service hands out (a membership's period end, the shelf's and the feed's stamps) stay on the
// system's clock, as the client's own clock does. Thread-safe.
class ServiceClock {
public:
    QDateTime now() const { return QDateTime::currentDateTimeUtc().addMSecs(m_offsetMSecs); }
    qint64 nowMSecsSinceEpoch() const { return QDateTime::currentMSecsSinceEpoch() + m_offsetMSecs; }

    // Forward only: time that went back would bring expired codes and tokens back to life.
    void advance(std::chrono::milliseconds by) {
        if (by.count() > 0)
            m_offsetMSecs += by.count();
    }
    std::chrono::milliseconds offset() const { return std::chrono::milliseconds(m_offsetMSecs.load()); }

private:
    std::atomic<qint64> m_offsetMSecs{0};
};
