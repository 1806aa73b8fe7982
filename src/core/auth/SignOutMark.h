#pragma once

#include <QByteArray>

// A mark that every process of the user sees change when one of them signs out: a new random
// value in a file of the user's cache folder. A process remembers the
// mark it saw when it took its tokens from the store or from a sign-in; a refresh that finds
// another mark stores nothing, since the sign-in it would renew has ended. The sign-out writes
// the mark before it removes the stored tokens, and a refresh checks it again after storing, so
// that the sign-out holds whichever order the two run in.
namespace SignOutMark {
// Empty when nobody signed out yet (or the cache was cleared).
QByteArray current();
// A new mark; false when it could not be written.
bool advance();
} // namespace SignOutMark
