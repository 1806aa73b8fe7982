#pragma once

#include "AccountDirectory.h"

#include <QByteArray>
#include <QList>
#include <QString>

// The service's HTML pages: the sign-in page of the authorisation server, its error page, and the
// pricing and billing pages the client opens in the browser. Dark, small, no scripts.
namespace WebPages {
QByteArray signIn(const QList<DemoAccount>& accounts, const QString& requestId);
QByteArray error(const QString& title, const QString& message);
QByteArray pricing(const QString& baseUrl);
QByteArray billing(const QString& baseUrl);
} // namespace WebPages
