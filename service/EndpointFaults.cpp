/*
 * Applies the switched-on faults to endpoint answers: a delay, an error status, or a service that
 * is down until a deadline. Fault parameters come from FaultSwitches, and stampServiceDown
 * prepares the deadline that serviceDown later reads.
 */
#include "EndpointFaults.h"

#include "FaultSwitches.h"
#include "HttpSupport.h"
#include "ServiceClock.h"

#include <QDateTime>
#include <QJsonArray>

#include <httplib.h>

#include <chrono>
#include <thread>

namespace {
// A fault without "endpoint" acts on every endpoint; "endpoint" is one name or a list of them.
bool names(const QJsonObject& params, const QString& endpoint) {
    const QJsonValue value = params.value(u"endpoint");
    if (value.isUndefined() || value.isNull())
        return true;
    if (value.isString())
        return value.toString() == endpoint;
    // Any other type gives an empty array, so the fault then acts on no endpoint.
    return value.toArray().contains(endpoint);
}
} // namespace

bool EndpointFaults::apply(FaultSwitches& faults, const QString& endpoint, const QString& slug,
                           httplib::Response& response) {
    // Runs before the status fault, so both can act on one request. The sleep holds the calling
    // thread, and a hang alone still returns false.
    if (const auto hang = faults.find(QStringLiteral("api-hang"), slug); hang && names(*hang, endpoint))
        std::this_thread::sleep_for(std::chrono::milliseconds(hang->value(u"ms").toInt(60000)));
    const auto failure = faults.find(QStringLiteral("api-status"), slug);
    if (!failure || !names(*failure, endpoint))
        return false;
    const int status = failure->value(u"status").toInt(503);
    if (status == 429)
        response.set_header("Retry-After", "30");
    HttpSupport::sendError(response, status,
                           status == 429 ? QStringLiteral("rate_limited") : QStringLiteral("server_error"),
                           QStringLiteral("The service is unavailable."));
    return true;
}

bool EndpointFaults::serviceDown(FaultSwitches& faults, const ServiceClock& clock) {
    const auto down = faults.find(QStringLiteral("service-down"));
    if (!down)
        return false;
    // Once the deadline is reached the fault clears itself.
    if (clock.nowMSecsSinceEpoch() < qint64(down->value(u"until").toDouble()))
        return true;
    faults.clear(QStringLiteral("service-down"));
    return false;
}

void EndpointFaults::stampServiceDown(QJsonObject& params, const ServiceClock& clock) {
    const double seconds = params.value(u"seconds").toDouble(10);
    // At clock time 1000000 ms, the default 10 seconds give 1010000.
    params.insert(QStringLiteral("until"), double(clock.nowMSecsSinceEpoch()) + seconds * 1000.0);
}
