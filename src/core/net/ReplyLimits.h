#pragma once

#include <QtGlobal>

#include <chrono>

class Clock;
class QNetworkReply;
class QNetworkRequest;

// What one answer may cost, carried by its request and kept by the network access managers that
// Network makes: a time for the whole answer from the moment it is asked for, a least amount of
// body in every window of time, a most size of the body. An answer that breaks one is aborted
// (OperationCanceledError); breach() then says which. Whatever is left at zero is not limited.
struct ReplyLimits {
    std::chrono::milliseconds total{0};
    qint64 leastBytes = 0; // in every `window`
    std::chrono::milliseconds window{0};
    qint64 mostBytes = 0;

    enum class Breach { none, tookTooLong, tooSlow, tooLarge };

    bool isEmpty() const { return total.count() <= 0 && (leastBytes <= 0 || window.count() <= 0) && mostBytes <= 0; }

    void applyTo(QNetworkRequest& request) const;
    static ReplyLimits of(const QNetworkRequest& request);

    // Holds `reply` to `limits`, counting time on `clock`, for as long as the reply lives.
    static void watch(QNetworkReply* reply, const ReplyLimits& limits, Clock& clock);
    static Breach breach(const QNetworkReply* reply);
};
