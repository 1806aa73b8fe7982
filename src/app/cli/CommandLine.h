#pragma once

#include "Command.h"

#include <QList>
#include <QStringList>

// The command line on the client's core: `quorvane <command> [options]`.
namespace CommandLine {
// Every command, in the order --help lists them.
const QList<Command>& commands();
// The command named `name`; it must exist.
const Command& command(const QString& name);
// True when `arguments` (argv without the program) ask for the command line, not the window.
bool wantsCommandLine(const QStringList& arguments);
// Runs the command inside a running core application, on the process's platform services, and
// returns the exit status.
int run(const QStringList& arguments, PlatformServices& services);
} // namespace CommandLine
