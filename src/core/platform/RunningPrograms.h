#pragma once

#include <QList>
#include <QString>

// The user's running processes, as /proc lists them.
namespace RunningPrograms {
// The processes of this user (but this one) whose program is a file inside `folder`, or a script
// inside it that an interpreter was handed. Other users' processes are not looked at.
QList<qint64> from(const QString& folder);
// Whether there is any.
bool anyRunsFrom(const QString& folder);
} // namespace RunningPrograms
