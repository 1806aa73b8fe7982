#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>

#include <optional>

// Reads a zip archive's table of contents from its bytes, without the rest of the archive: the end
// record (ZIP64 included), the central directory, and a member's local header. Only single-disk
// archives; anything else it does not read is nothing, never a guess.
namespace ZipDirectory {
// The archive's last bytes that always hold the end record and its ZIP64 locator and record.
inline constexpr qint64 tailSize = 22 + 65535 + 20 + 56;
// At most this many entries, and names of at most this many bytes.
inline constexpr qint64 maxEntries = 100'000;
inline constexpr qint64 maxNameBytes = 1024;

// Where the central directory lies in the archive.
struct Location {
    qint64 offset = 0;
    qint64 size = 0;
    qint64 entries = 0;
};

enum class Kind { file, folder, link, other };

struct Entry {
    QByteArray name; // as stored, UTF-8 by the archive's word or not
    quint16 madeBy = 0;
    quint16 flags = 0;
    quint16 method = 0; // 0 stored, 8 deflated
    quint32 crc32 = 0;
    qint64 compressedSize = 0;
    qint64 size = 0;
    qint64 localHeaderOffset = 0;
    quint32 externalAttributes = 0;

    // The Unix type and permission bits, when a Unix archiver made the entry.
    std::optional<quint32> unixMode() const;
    // By the Unix mode when there is one, else a name ending in "/" is a folder.
    Kind kind() const;
    bool isEncrypted() const { return flags & 0x1; }
};

// The central directory's place, from the last `tail.size()` bytes of an archive of
// `archiveSize` bytes. Nothing when no end record is there or its fields do not hold together.
std::optional<Location> locate(QByteArrayView tail, qint64 archiveSize);

// The entries of the central directory `directory` (exactly location.size bytes). Nothing when it
// is malformed, holds another count of entries, or passes the bounds.
std::optional<QList<Entry>> read(QByteArrayView directory, const Location& location);

// Where the member's data begins, counted from the start of its local header `local` (at least the
// header and its name): nothing when it is no local header or names another member.
std::optional<qint64> dataOffset(QByteArrayView local, const Entry& entry);
// The bytes of a local header before its name and extra field.
inline constexpr qint64 localHeaderSize = 30;
} // namespace ZipDirectory
