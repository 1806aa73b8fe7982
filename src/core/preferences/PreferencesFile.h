#pragma once

#include <QHash>
#include <QString>

// The preferences file (QSettings' Quorvane.conf) made ready before anything reads it: readable
// by its owner only, since it holds what the user's membership and notifications say (made so
// when missing, tightened when an earlier version left it open; a rewrite keeps the mode of the
// file it replaces), and without values too large to be ours: every read of the store parses the
// whole file, so one planted 300 MB value slowed every run by seconds.
namespace PreferencesFile {
// A value's bound: the bytes of its line in the file, key included. The largest of ours besides
// the shelf's copy is the notification cursor, which names every app (50,000 slugs take about
// 1.5 MB in the file's escaped form); 8 MiB leaves room for that and parses in tens of
// milliseconds.
constexpr qint64 defaultValueLimit = qint64{8} * 1024 * 1024;

struct Outcome {
    bool tightened = false;  // the file was open to others
    QStringList droppedKeys; // the keys whose lines were too long, in file order
};

// Prepares the file at `path` (QSettings().fileName() when empty). `limits` gives a key its own
// bound, in place of defaultValueLimit. Each value dropped is logged.
Outcome prepare(const QHash<QString, qint64>& limits = {}, QString path = {});
} // namespace PreferencesFile
