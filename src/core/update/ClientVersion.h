#pragma once

#include <QString>

// The running client's own versions.
namespace ClientVersion {
// The display version ("1.0.0"), empty when the application has none.
QString display();
// The build version the update feed's <quorvane:version> is compared with.
QString build();
} // namespace ClientVersion
