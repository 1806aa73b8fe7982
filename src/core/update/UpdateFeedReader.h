#pragma once

#include "ClientUpdateError.h"
#include "Result.h"
#include "UpdateFeedItem.h"

#include <QByteArray>
#include <QList>
#include <QUrl>

#include <optional>

// Reads the client's update feed: RSS 2.0, one <item> per release.
namespace UpdateFeedReader {
// A longer feed is not read at all.
inline constexpr qint64 maximumBytes = qint64{4} * 1024 * 1024;
// Release notes are cut to this many characters, the last of them "…".
inline constexpr qsizetype maximumNotesLength = qsizetype{64} * 1024;

// The releases that carry a build version and a signed enclosure at an allowed address
// (UpdateSettings::isAllowedFeedURL), in feed order; relative
// enclosure addresses resolve against `feedURL`. Items without those are skipped; a document that
// is not an RSS feed, or is longer than maximumBytes, is unreadable.
Result<QList<UpdateFeedItem>, ClientUpdateError> read(const QByteArray& document, const QUrl& feedURL);
// The newest release whose build is newer than `currentBuild`, if any.
std::optional<UpdateFeedItem> newestUpdate(const QList<UpdateFeedItem>& items, const QString& currentBuild);
} // namespace UpdateFeedReader
