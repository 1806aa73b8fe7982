#pragma once

#include <QString>

class QNetworkDiskCache;
class QObject;

// The process-wide HTTP response cache under the XDG cache folder. The client's network access and
// the window's image loading use the same folder, so an icon loaded once can be shown from it later.
namespace HttpCache {
QString directory();
QNetworkDiskCache* create(QObject* parent);
} // namespace HttpCache
