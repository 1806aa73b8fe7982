#pragma once

class QNetworkAccessManager;

namespace Network {
// The one network access manager of the process (main thread), with the shared response cache and
// the system proxy configuration.
QNetworkAccessManager* manager();
} // namespace Network
