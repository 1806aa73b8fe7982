#pragma once

#include "ArchiveExtractor.h"

#include <QString>

#include <optional>
#include <string>
#include <vector>

// The files of a tree on disk, read on several threads: checking a large installed bundle again
// (200 MB in 2,000 files) is bound by SHA-256 itself, about 160 ms on one thread here, and shrinks
// with every core the machine has.
namespace TreeHashes {
struct Entry {
    enum class Kind { folder, file, link, other };

    std::string relative; // "/" between parts
    Kind kind = Kind::other;
    int mode = 0; // the permission bits
    qint64 size = 0;
    qint64 diskBytes = 0; // its allocated blocks
};

// Every entry under `root` (not `root` itself), each folder before what it holds. Each name is
// looked up in its open folder, never by its whole path again. Nothing when `root` is no folder or
// a folder under it cannot be read.
std::optional<std::vector<Entry>> walk(const QString& root);

// The SHA-256 and mode (the permission bits on disk) of every regular file under `root`, by path
// relative to it ("/" between parts). Nothing when the tree or a file cannot be read, or a file
// became something else while it was read.
std::optional<ArchiveExtractor::ExtractedFiles> of(const QString& root);

// The bytes the tree takes on disk (its allocated blocks, folders included); links are not
// followed. 0 when it cannot be read.
qint64 diskBytes(const QString& root);
} // namespace TreeHashes
