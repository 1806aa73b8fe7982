#pragma once

#include <QStringList>

// The window side of the program: `quorvane [--screenshot FILE.png] [URL…]`.
namespace WindowApp {
// Checks the window's arguments before any application object exists. Returns -1 when they are
// fine, otherwise the exit status after printing the problem.
int checkArguments(const QStringList& arguments);
// Whether checkArguments would refuse them, without a word.
bool refusesArguments(const QStringList& arguments);
int run(int& argc, char** argv);
} // namespace WindowApp
