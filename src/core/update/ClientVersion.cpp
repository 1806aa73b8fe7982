/*
 * Keeps the build in a function-local static, set up on first use with the compiled-in value and
 * replaced by setBuild.
 */
#include "ClientVersion.h"

#include <QCoreApplication>

QString ClientVersion::display() {
    return QCoreApplication::applicationVersion();
}

namespace {
QString& programBuild() {
    static QString build = QStringLiteral(QUORVANE_CLIENT_BUILD);
    return build;
}
} // namespace

QString ClientVersion::build() {
    return programBuild();
}

void ClientVersion::setBuild(const QString& build) {
    programBuild() = build;
}
