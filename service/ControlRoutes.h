#pragma once

#include "HttpForward.h"

#include <QJsonObject>
#include <QString>

#include <string>

struct ServiceContext;

// The test controls: POST control/<action> with a JSON object, from loopback only (see README.md).
// A web page the user's browser loads could reach them too, so they also demand what a page
// cannot send without the service's consent: a JSON content type, this service as the Host, and no
// foreign Origin.
class ControlRoutes {
public:
    explicit ControlRoutes(ServiceContext& context);

    void registerRoutes(httplib::Server& server);

private:
    void handle(const httplib::Request& request, httplib::Response& response);
    // Answers 403/415 and returns false unless the request may use the controls.
    bool admit(const httplib::Request& request, httplib::Response& response, bool carriesBody) const;
    bool isThisServiceOrigin(const std::string& origin) const;
    // The answer of one action, or an error text.
    QJsonObject run(const QString& action, const QJsonObject& body, QString* error);
    QJsonObject state() const;
    double clockOffsetSeconds() const; // how far control/clock moved the service's clock

    ServiceContext& m_context;
};
