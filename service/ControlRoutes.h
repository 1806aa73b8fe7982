#pragma once

#include "HttpForward.h"

#include <QJsonObject>
#include <QString>

struct ServiceContext;

// The test controls: POST control/<action> with a JSON object, from loopback only (see README.md).
class ControlRoutes {
public:
    explicit ControlRoutes(ServiceContext& context);

    void registerRoutes(httplib::Server& server);

private:
    void handle(const httplib::Request& request, httplib::Response& response);
    // The answer of one action, or an error text.
    QJsonObject run(const QString& action, const QJsonObject& body, QString* error);
    QJsonObject state() const;

    ServiceContext& m_context;
};
