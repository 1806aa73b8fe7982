#pragma once

#include <QString>

#include <optional>

// Reads the bundle information list (XML or binary) of an installed bundle.
namespace InfoPlist {
// The string stored under `key` at the top of `<bundlePath>/Contents/Info.plist`, or nothing when the
// file is missing, too large, unreadable, not a dictionary, or the value is not a string.
std::optional<QString> stringValue(const QString& bundlePath, const char* key);
} // namespace InfoPlist
