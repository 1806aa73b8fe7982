#pragma once

#include <QString>

#include <optional>

// An installed copy of the client: under a prefix (~/.local for a user, /usr for the system package)
// the program lives in lib/quorvane, linked from bin/quorvane, beside the desktop's entries in share.
struct ClientTree {
    QString prefix;

    QString appFolder() const { return prefix + QStringLiteral("/lib/quorvane"); }
    QString executable() const { return appFolder() + QStringLiteral("/quorvane"); }
    // The replaced version, kept until the new one has started once.
    QString previousFolder() const { return prefix + QStringLiteral("/lib/.quorvane-previous"); }

    // The tree around a running program; nothing when it does not run from one (a build folder).
    static std::optional<ClientTree> around(const QString& executablePath);

    enum class Ownership { user, system };
    // A tree that the system's package manager installed (its file list names the program), or that
    // this user may not write, is the system's to update.
    Ownership ownership(const QString& packageListFolder = QStringLiteral("/var/lib/dpkg/info")) const;
};
