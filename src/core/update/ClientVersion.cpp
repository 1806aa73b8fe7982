#include "ClientVersion.h"

#include <QCoreApplication>

QString ClientVersion::display() {
    return QCoreApplication::applicationVersion();
}

QString ClientVersion::build() {
    return QStringLiteral(QUORVANE_CLIENT_BUILD);
}
