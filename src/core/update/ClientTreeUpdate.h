#pragma once

#include "ClientTree.h"
#include "Result.h"

#include <QString>

#include <functional>

// Puts a verified release tarball (the installed tree: bin, lib/quorvane, share) in place of an
// installed client. Everything is unpacked into a staging folder beside the program's folder first
// and checked; then the new program folder takes the old one's place in one step, and the old one
// is kept until the new version has started once. Any failure before the swap leaves the installed
// version as it was. Blocking; run it off the main thread. Each returns the installed program's
// path, or the message for the user.
namespace ClientTreeUpdate {
struct Failure {
    QString message;
};

// Free bytes for this user on the file system that holds `path`; nothing when unknown.
using FreeSpace = std::function<std::optional<qint64>(const QString& path)>;
std::optional<qint64> availableSpace(const QString& path);

// `release` is what the unpacked tree's lib/quorvane/VERSION must say ("Quorvane 2.4 (118)", the
// signed statement that came with the download).
Result<QString, Failure> apply(const ClientTree& tree, const QString& tarball, const QString& release,
                               const FreeSpace& freeSpace = availableSpace);

// Puts the kept previous version back in place of the new one (when the new one cannot start).
Result<QString, Failure> restorePrevious(const ClientTree& tree);
// The new version has started: the previous one is no longer needed.
void forgetPrevious(const ClientTree& tree);
} // namespace ClientTreeUpdate
