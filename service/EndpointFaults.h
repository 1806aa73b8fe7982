#pragma once

#include "HttpForward.h"

#include <QJsonObject>
#include <QString>

class FaultSwitches;
class ServiceClock;

// The faults that make an API endpoint slow or failing ("api-hang", "api-status") and the whole
// service unreachable for a while ("service-down"); see README.md.
namespace EndpointFaults {
// Waits for "api-hang" and answers for "api-status" when either names `endpoint` ("me",
// "entitlements", "download", "token"). True when the answer has been given.
bool apply(FaultSwitches& faults, const QString& endpoint, const QString& slug, httplib::Response& response);
// True while "service-down" holds; it goes off by itself when its time has passed on `clock`.
bool serviceDown(FaultSwitches& faults, const ServiceClock& clock);
// Stamps "service-down" with the moment it ends, when it is switched on.
void stampServiceDown(QJsonObject& params, const ServiceClock& clock);
} // namespace EndpointFaults
