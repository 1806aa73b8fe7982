#pragma once

#include <QString>

#include <optional>

// The folder for the program's sockets and lock files: one that this user alone owns and may
// enter (mode 0700), so that no one else can put a socket or a lock file where ours is looked for.
namespace RuntimeFolder {
// $XDG_RUNTIME_DIR when it is an absolute path to such a folder; else "Quorvane/runtime" under
// the cache folder ($XDG_CACHE_HOME, else ~/.cache), made and checked the same way. Nothing when
// neither is usable. Always an absolute path.
std::optional<QString> path();

// `name` in path(); nothing when there is no such folder.
std::optional<QString> filePath(const QString& name);

// Whether `folder` is a folder (not a link) owned by this user with mode 0700.
bool isPrivate(const QString& folder);
} // namespace RuntimeFolder
