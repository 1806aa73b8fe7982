/*
 * Parses the tables of a zip archive out of byte ranges that the caller has fetched. The path runs
 * backwards through the archive: locate() finds the end record in the tail and yields a Location,
 * read() turns the directory at that place into entries, and dataOffset() uses an entry and its
 * local header to find where the data starts. No state is kept between these steps. Lengths and
 * offsets come from the archive itself, so they are checked against the buffer or the archive size
 * before they are used.
 */
#include "ZipDirectory.h"

#include <sys/stat.h>

namespace {
// Read as little-endian numbers: 0x06054b50 lies in the archive as the bytes 50 4b 05 06.
constexpr quint32 endSignature = 0x06054b50;
constexpr quint32 zip64LocatorSignature = 0x07064b50;
constexpr quint32 zip64EndSignature = 0x06064b50;
constexpr quint32 centralSignature = 0x02014b50;
constexpr quint32 localSignature = 0x04034b50;
// The fixed part of each record, without the names, extra fields or comments that may follow.
constexpr qint64 endSize = 22;
constexpr qint64 zip64LocatorSize = 20;
constexpr qint64 zip64EndSize = 56;
constexpr qint64 centralSize = 46;

// Little-endian fields at `at`; the caller has checked the length.
quint16 u16(QByteArrayView data, qint64 at) {
    // Each byte goes through quint8 first: where char is signed, 0xff would otherwise spread its
    // sign over the high bits.
    return static_cast<quint16>(static_cast<quint8>(data[at]) | static_cast<quint8>(data[at + 1]) << 8);
}
quint32 u32(QByteArrayView data, qint64 at) {
    return static_cast<quint32>(u16(data, at)) | static_cast<quint32>(u16(data, at + 2)) << 16;
}
quint64 u64(QByteArrayView data, qint64 at) {
    return static_cast<quint64>(u32(data, at)) | static_cast<quint64>(u32(data, at + 4)) << 32;
}

// A size or offset that fits a signed 64-bit number and the archive.
bool fits(quint64 value, qint64 limit) {
    // Compared as unsigned, so values past the signed range fail too; `limit` must not be
    // negative.
    return value <= static_cast<quint64>(limit);
}

// `endAt` is the end record's index in `tail`, while the offsets stored in the records count from
// the start of the archive.
std::optional<ZipDirectory::Location> zip64Location(QByteArrayView tail, qint64 endAt, qint64 archiveSize) {
    const qint64 locatorAt = endAt - zip64LocatorSize;
    // The locator must put the record on disk 0 and count one disk in all.
    if (locatorAt < 0 || u32(tail, locatorAt) != zip64LocatorSignature || u32(tail, locatorAt + 4) != 0 ||
        u32(tail, locatorAt + 16) != 1)
        return std::nullopt;
    const quint64 recordOffset = u64(tail, locatorAt + 8);
    const qint64 tailStart = archiveSize - tail.size();
    // The record must lie within the tail. With an archive of 1,000,000 bytes and a tail of
    // 65,633, the tail starts at 934,367, so a record at 999,000 has index 64,633.
    if (!fits(recordOffset, archiveSize) || static_cast<qint64>(recordOffset) < tailStart)
        return std::nullopt;
    const qint64 recordAt = static_cast<qint64>(recordOffset) - tailStart;
    if (recordAt + zip64EndSize > locatorAt || u32(tail, recordAt) != zip64EndSignature)
        return std::nullopt;
    // Only one disk.
    if (u32(tail, recordAt + 16) != 0 || u32(tail, recordAt + 20) != 0 ||
        u64(tail, recordAt + 24) != u64(tail, recordAt + 32))
        return std::nullopt;
    const quint64 entries = u64(tail, recordAt + 32);
    const quint64 size = u64(tail, recordAt + 40);
    const quint64 offset = u64(tail, recordAt + 48);
    // Both values are at most the archive size before they are added, so the sum cannot wrap. The
    // directory has to end no later than the record begins.
    if (!fits(entries, ZipDirectory::maxEntries) || !fits(size, archiveSize) || !fits(offset, archiveSize) ||
        offset + size > recordOffset)
        return std::nullopt;
    return ZipDirectory::Location{static_cast<qint64>(offset), static_cast<qint64>(size), static_cast<qint64>(entries)};
}

// The fields of a ZIP64 extra field that the fixed fields leave at their maximum, in order.
bool readZip64Extra(QByteArrayView extra, ZipDirectory::Entry& entry, bool sizeOpen, bool compressedOpen,
                    bool offsetOpen) {
    // Each field is a two-byte id, a two-byte length and then its data. Fewer than four bytes left
    // at the end are ignored.
    for (qint64 at = 0; at + 4 <= extra.size();) {
        const quint16 id = u16(extra, at);
        const qint64 length = u16(extra, at + 2);
        at += 4;
        if (at + length > extra.size())
            return false;
        if (id == 0x0001) {
            qint64 field = at;
            const auto take = [&](qint64& target) {
                if (field + 8 > at + length)
                    return false;
                const quint64 value = u64(extra, field);
                // Half the range leaves room for read() to add a header size without overflow.
                if (!fits(value, std::numeric_limits<qint64>::max() / 2))
                    return false;
                target = static_cast<qint64>(value);
                field += 8;
                return true;
            };
            // The order matters, as the field holds just the values left open: when only the
            // offset is open, it is the first eight bytes.
            if ((sizeOpen && !take(entry.size)) || (compressedOpen && !take(entry.compressedSize)) ||
                (offsetOpen && !take(entry.localHeaderOffset)))
                return false;
            return true;
        }
        at += length;
    }
    // Without a ZIP64 field the entry is good only if its fixed fields held real values.
    return !sizeOpen && !compressedOpen && !offsetOpen;
}
} // namespace

std::optional<quint32> ZipDirectory::Entry::unixMode() const {
    // The high byte of "made by" names the system: 3 is Unix.
    if ((madeBy >> 8) != 3)
        return std::nullopt;
    // The upper half holds the mode: 0x81a40000 gives 0x81a4, a regular file with permissions
    // 0644.
    return externalAttributes >> 16;
}

ZipDirectory::Kind ZipDirectory::Entry::kind() const {
    // A mode without type bits says nothing about the kind, so the name decides below.
    if (const std::optional<quint32> mode = unixMode(); mode && (*mode & S_IFMT) != 0) {
        switch (*mode & S_IFMT) {
        case S_IFREG:
            // A regular file named like a folder contradicts itself and is taken as neither.
            return name.endsWith('/') ? Kind::other : Kind::file;
        case S_IFDIR:
            return Kind::folder;
        case S_IFLNK:
            return Kind::link;
        default:
            return Kind::other;
        }
    }
    return name.endsWith('/') ? Kind::folder : Kind::file;
}

std::optional<ZipDirectory::Location> ZipDirectory::locate(QByteArrayView tail, qint64 archiveSize) {
    if (tail.size() < endSize || tail.size() > archiveSize)
        return std::nullopt;
    // The end record is the last one whose comment reaches exactly to the end.
    for (qint64 at = tail.size() - endSize; at >= 0 && tail.size() - at <= endSize + 65535; --at) {
        // The signature may also occur inside a comment, so the stored comment length must lead
        // exactly to the end. In a tail of 100 bytes without a comment, the record is at 78: 78 +
        // 22 + 0 = 100.
        if (u32(tail, at) != endSignature || at + endSize + u16(tail, at + 20) != tail.size())
            continue;
        const quint16 disk = u16(tail, at + 4);
        const quint16 directoryDisk = u16(tail, at + 6);
        const quint16 entriesHere = u16(tail, at + 8);
        const quint16 entries = u16(tail, at + 10);
        const quint32 size = u32(tail, at + 12);
        const quint32 offset = u32(tail, at + 16);
        // One field at its maximum is enough to take the whole location from the ZIP64 record.
        if (disk == 0xffff || directoryDisk == 0xffff || entriesHere == 0xffff || entries == 0xffff ||
            size == 0xffffffff || offset == 0xffffffff)
            return zip64Location(tail, at, archiveSize);
        // The end record's place in the archive, which the directory must not reach past.
        const qint64 endOffset = archiveSize - tail.size() + at;
        if (disk != 0 || directoryDisk != 0 || entriesHere != entries || qint64(offset) + qint64(size) > endOffset)
            return std::nullopt;
        return Location{offset, size, entries};
    }
    return std::nullopt;
}

std::optional<QList<ZipDirectory::Entry>> ZipDirectory::read(QByteArrayView directory, const Location& location) {
    // The bound on entries also limits what reserve() below allocates.
    if (directory.size() != location.size || location.entries > maxEntries)
        return std::nullopt;
    QList<Entry> entries;
    entries.reserve(location.entries);
    qint64 at = 0;
    while (at < directory.size()) {
        if (entries.size() >= location.entries || at + centralSize > directory.size() ||
            u32(directory, at) != centralSignature)
            return std::nullopt;
        Entry entry;
        entry.madeBy = u16(directory, at + 4);
        entry.flags = u16(directory, at + 8);
        entry.method = u16(directory, at + 10);
        entry.crc32 = u32(directory, at + 16);
        const quint32 compressed = u32(directory, at + 20);
        const quint32 size = u32(directory, at + 24);
        const qint64 nameLength = u16(directory, at + 28);
        const qint64 extraLength = u16(directory, at + 30);
        const qint64 commentLength = u16(directory, at + 32);
        const quint16 disk = u16(directory, at + 34);
        entry.externalAttributes = u32(directory, at + 38);
        const quint32 offset = u32(directory, at + 42);
        const qint64 next = at + centralSize + nameLength + extraLength + commentLength;
        // Checked before the name and extra field are sliced, so both slices stay inside the
        // directory.
        if (next > directory.size() || nameLength == 0 || nameLength > maxNameBytes || (disk != 0 && disk != 0xffff))
            return std::nullopt;
        // A copy, so that the entries do not depend on the directory's buffer.
        entry.name = directory.sliced(at + centralSize, nameLength).toByteArray();
        entry.compressedSize = compressed;
        entry.size = size;
        entry.localHeaderOffset = offset;
        // The fixed values are already in the entry; those at their maximum are replaced here.
        if (!readZip64Extra(directory.sliced(at + centralSize + nameLength, extraLength), entry, size == 0xffffffff,
                            compressed == 0xffffffff, offset == 0xffffffff))
            return std::nullopt;
        // Members lie before the directory. The first check keeps the subtraction in the second
        // from going negative.
        if (entry.localHeaderOffset + localHeaderSize > location.offset ||
            entry.compressedSize > location.offset - entry.localHeaderOffset)
            return std::nullopt;
        entries.append(std::move(entry));
        at = next;
    }
    // The loop refuses a surplus entry; this refuses a directory that ends too early.
    if (entries.size() != location.entries)
        return std::nullopt;
    return entries;
}

std::optional<qint64> ZipDirectory::dataOffset(QByteArrayView local, const Entry& entry) {
    if (local.size() < localHeaderSize || u32(local, 0) != localSignature)
        return std::nullopt;
    const qint64 nameLength = u16(local, 26);
    const qint64 extraLength = u16(local, 28);
    if (local.size() < localHeaderSize + nameLength || local.sliced(localHeaderSize, nameLength) != entry.name ||
        u16(local, 8) != entry.method)
        return std::nullopt;
    // The extra field's length is taken from the local header, as it may differ from the
    // directory's. With a name of 8 bytes and an extra field of 20, the data begins at 30 + 8 + 20
    // = 58, which may lie past the end of `local`.
    return localHeaderSize + nameLength + extraLength;
}
