#pragma once

#include "Result.h"

#include <QList>
#include <QString>

// Removing an installed app: its bundle goes to the desktop's trash (the freedesktop trash), or,
// only when the trash cannot take it and the user agreed, is deleted for good. The catalog sees the
// install folder change as with any other change. The earlier version kept for it is deleted. An app that runs is
// removed all the same, as on the desktop; the message says so.
namespace AppRemoval {
class Error {
public:
    enum class Kind {
        notInstalled,
        trashFailed,  // the trash cannot take it; deleting is still possible
        deleteFailed, // something of it is left
    };

    Error(Kind kind, QString appName, QString detail = {})
        : m_kind(kind)
        , m_appName(std::move(appName))
        , m_detail(std::move(detail)) {}

    Kind kind() const { return m_kind; }
    QString message() const;

private:
    Kind m_kind;
    QString m_appName;
    QString m_detail;
};

struct Removed {
    QString appName;
    QString bundlePath;
    QString trashPath; // where it went; empty when it was deleted
    bool wasRunning = false;

    // "Moved Focus Flow to the Trash." or "Deleted Focus Flow.", then, when it ran, "It keeps
    // running until you quit it."
    QString message() const;
};

// Moves "<appName>.app" of the install folder to the trash. Blocking (the trash may be on another
// file system, so this can copy).
Result<Removed, Error> moveToTrash(const QString& appName);
// Deletes it for good; only after the user agreed. Blocking.
Result<Removed, Error> deletePermanently(const QString& appName);
} // namespace AppRemoval
