#pragma once

#include <QString>

// The user's running processes, as /proc lists them.
namespace RunningPrograms {
// Whether a process runs a program from inside `folder`: its executable lies in it, or, for a
// script, the interpreter was handed a file in it.
bool anyRunsFrom(const QString& folder);
} // namespace RunningPrograms
