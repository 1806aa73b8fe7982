/*
 * Declares the list builders that CommandLine::commands() joins, in its own order, into the table
 * for lookup and --help.
 */
#pragma once

#include "Command.h"

#include <QList>

// The command groups, one per subsystem.
QList<Command> catalogCommands();
QList<Command> authCommands();
QList<Command> installCommands();
QList<Command> removeCommands();
QList<Command> revertCommands();
QList<Command> notificationCommands();
QList<Command> clientUpdateCommands();
QList<Command> autoUpdateCommands();
QList<Command> settingsCommands();
