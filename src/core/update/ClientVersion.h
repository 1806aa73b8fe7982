#pragma once

#include <QString>

// The running client's own versions.
namespace ClientVersion {
// The display version ("1.0.0"), empty when the application has none.
QString display();
// The build version the update feed's <quorvane:version> is compared with.
QString build();
// The program sets its own build at start; until then build() is the one the core was built with.
void setBuild(const QString& build);
} // namespace ClientVersion
