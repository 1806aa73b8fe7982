#pragma once

#include "KeptVersions.h"
#include "RunLock.h"

#include <QString>

#include <optional>

// The kept folder's layout, shared by the keeping, the revert and the tidying: "<Name>.app" and its
// record "<Name>.app.json" in the install folder's own folder; lock files in the runtime folder.
namespace KeptVersions::Folder {
// $XDG_DATA_HOME/Quorvane/Kept/<the first 16 hex digits of the SHA-256 of the install folder's path>.
QString of(const QString& installRoot);
QString bundle(const QString& installRoot, const QString& appName);
QString record(const QString& installRoot, const QString& appName);
// Made when missing; false when it cannot be.
bool make(const QString& installRoot);

// The lock of one app's kept copy, held while it changes. `busy` when another process holds it;
// without a runtime folder there is no lock to share, and nothing is busy.
struct Lock {
    std::optional<RunLock> lock;
    bool busy = false;
};
Lock lock(const QString& installRoot, const QString& appName);

// CFBundleShortVersionString of a bundle, trimmed; empty when it has none.
QString versionOf(const QString& bundlePath);
// Writes the record of the kept copy of `kept.appName`; failures leave the copy without one.
void writeRecord(const QString& installRoot, const Kept& kept);
} // namespace KeptVersions::Folder
