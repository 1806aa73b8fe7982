#pragma once

#include "ArchiveExtractor.h"

#include <QString>

#include <optional>

// The files of a tree on disk, read on several threads: what checking a large installed bundle
// again costs on one thread (about 135 ms for 200 MB here) shrinks to a fraction.
namespace TreeHashes {
// The SHA-256 and mode (the permission bits on disk) of every regular file under `root`, by path
// relative to it ("/" between parts). Nothing when the tree or a file cannot be read.
std::optional<ArchiveExtractor::ExtractedFiles> of(const QString& root);

// The bytes the tree takes on disk (its allocated blocks, folders included); links are not
// followed. 0 when it cannot be read.
qint64 diskBytes(const QString& root);
} // namespace TreeHashes
