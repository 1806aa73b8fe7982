/*
 * Moves file data through blocks of bounded size, so a large member never has to be in memory
 * whole unless the caller asks for that. One loop, unpack(), does the decompression and knows
 * neither source nor target: inflateInMemory() gives it callbacks over a byte array,
 * unpackMember() callbacks that read one descriptor and write and hash another. Both first find
 * where the data starts behind the local header. Failures come back as false, -1 or nothing,
 * without a reason.
 */
#include "MemberFiles.h"

#include "Sha256.h"

#include <QFile>

#include <zlib.h>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace MemberFiles;

namespace {
// What a full install gives a file of this mode.
mode_t diskMode(int mode) {
    // One execute bit of any class is enough: 0710 becomes 0755, while 0640 becomes 0644.
    return (mode & 0111) ? 0755 : 0644;
}

// Unpacks the member's data, read by `read` in blocks, into `write`; false when the data does not
// unpack to exactly its size.
template <typename Read, typename Write>
bool unpack(const DeltaAssembly::Member& member, Read read, Write write) {
    std::vector<char> out(blockSize);
    // Method 0 is stored data, copied as it is; a source that ends before the full size fails the
    // member.
    if (member.entry.method == 0) {
        for (qint64 done = 0; done < member.entry.size;) {
            const qint64 length = read(out.data(), std::min<qint64>(blockSize, member.entry.size - done));
            if (length <= 0 || !write(out.data(), length))
                return false;
            done += length;
        }
        return true;
    }
    z_stream stream{};
    // Negative window bits select raw deflate, since a zip member has no zlib header or trailer
    // around its data.
    if (inflateInit2(&stream, -MAX_WBITS) != Z_OK)
        return false;
    std::vector<char> in(blockSize);
    qint64 consumed = 0;
    qint64 produced = 0;
    int status = Z_OK;
    while (status != Z_STREAM_END) {
        if (stream.avail_in == 0) {
            const qint64 length = read(in.data(), std::min<qint64>(blockSize, member.entry.compressedSize - consumed));
            if (length <= 0)
                break;
            consumed += length;
            stream.next_in = reinterpret_cast<Bytef*>(in.data());
            stream.avail_in = static_cast<uInt>(length);
        }
        stream.next_out = reinterpret_cast<Bytef*>(out.data());
        stream.avail_out = static_cast<uInt>(out.size());
        status = inflate(&stream, Z_NO_FLUSH);
        if (status != Z_OK && status != Z_STREAM_END)
            break;
        // The whole output block is offered each round, so what inflate() left unused tells the
        // yield: 262144 less 200000 left is 62144 bytes.
        const qint64 length = static_cast<qint64>(out.size() - stream.avail_out);
        produced += length;
        // The size is checked before the write, so no byte beyond the declared size reaches the
        // target. The error status matters when this round also ended the stream, which would
        // otherwise look like success.
        if (produced > member.entry.size || (length > 0 && !write(out.data(), length))) {
            status = Z_DATA_ERROR;
            break;
        }
    }
    // The loop is left by break, not return, so that zlib's state is freed on failure too.
    inflateEnd(&stream);
    return status == Z_STREAM_END && produced == member.entry.size;
}

// Where the member's data lies in the fetched bytes.
std::optional<qint64> dataStart(int part, const DeltaAssembly::Member& member) {
    QByteArray header(ZipDirectory::localHeaderSize + member.entry.name.size(), Qt::Uninitialized);
    if (::pread(part, header.data(), header.size(), member.range.first) != header.size())
        return std::nullopt;
    const std::optional<qint64> offset = ZipDirectory::dataOffset(header, member.entry);
    // The range's last byte is inclusive, hence the + 1: with range 100 to 199 and offset 40, 60
    // compressed bytes just fit and 61 are refused.
    if (!offset || member.range.first + *offset + member.entry.compressedSize > member.range.last + 1)
        return std::nullopt;
    return member.range.first + *offset;
}

} // namespace

MemberFiles::Descriptor::~Descriptor() {
    if (m_fd >= 0)
        ::close(m_fd);
}

bool MemberFiles::writeAll(int fd, const char* data, qint64 size) {
    while (size > 0) {
        const ssize_t written = ::write(fd, data, static_cast<size_t>(size));
        if (written < 0 && errno == EINTR)
            continue;
        // Zero counts as failure, or the loop could spin without progress. A short write is no
        // failure: after 60 of 100 bytes, the next round writes the other 40.
        if (written <= 0)
            return false;
        data += written;
        size -= written;
    }
    return true;
}

int MemberFiles::createFile(const QString& path, int mode) {
    // An existing path gives -1 and is left untouched.
    return ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                  diskMode(mode));
}

// Reads at explicit offsets, so the position of `fd` neither matters nor moves. `buffer` must not
// be empty, because a read of zero bytes is taken for the end of the file.
std::optional<QByteArray> MemberFiles::hashDescriptor(int fd, std::vector<char>& buffer, int copyTo) {
    Sha256 hash;
    for (off_t offset = 0;;) {
        const ssize_t length = ::pread(fd, buffer.data(), buffer.size(), offset);
        if (length < 0 && errno == EINTR)
            continue;
        if (length < 0)
            return std::nullopt;
        if (length == 0)
            break;
        hash.add(buffer.data(), static_cast<std::size_t>(length));
        if (copyTo >= 0 && !writeAll(copyTo, buffer.data(), length))
            return std::nullopt;
        offset += length;
    }
    return hash.finishHex();
}

std::optional<QByteArray> MemberFiles::inflateInMemory(const DeltaAssembly::Member& member, QByteArrayView raw,
                                                       qint64 limit) {
    // The limit comes before the reserve below, so a huge declared size allocates nothing.
    if (member.entry.size > limit || raw.size() != member.range.length())
        return std::nullopt;
    const std::optional<qint64> offset = ZipDirectory::dataOffset(raw, member.entry);
    // Offsets here count from the start of `raw`, not of the archive as in dataStart().
    if (!offset || *offset + member.entry.compressedSize > raw.size())
        return std::nullopt;
    QByteArray data;
    data.reserve(member.entry.size);
    qint64 position = *offset;
    const qint64 end = *offset + member.entry.compressedSize;
    const auto read = [&](char* target, qint64 wanted) -> qint64 {
        const qint64 length = std::min(wanted, end - position);
        std::copy_n(raw.data() + position, length, target);
        position += length;
        return length;
    };
    const auto write = [&](const char* chunk, qint64 length) {
        data.append(chunk, length);
        return true;
    };
    if (!unpack(member, read, write))
        return std::nullopt;
    return data;
}

std::optional<QByteArray> MemberFiles::unpackMember(int part, const DeltaAssembly::Member& member,
                                                    const QString& target) {
    const std::optional<qint64> start = dataStart(part, member);
    if (!start)
        return std::nullopt;
    // Created only once the header has proved usable. If unpacking then fails, the partial file
    // stays, and createFile() refuses that path until it is removed.
    const Descriptor to(createFile(target, member.mode));
    if (!to.isOpen())
        return std::nullopt;
    Sha256 hash;
    qint64 position = *start;
    const qint64 end = *start + member.entry.compressedSize;
    const auto read = [&](char* data, qint64 wanted) -> qint64 {
        // Stops at the member's end, as the bytes behind it are not its data.
        wanted = std::min(wanted, end - position);
        if (wanted <= 0)
            return 0;
        const ssize_t length = ::pread(part, data, static_cast<size_t>(wanted), position);
        if (length > 0)
            position += length;
        return length;
    };
    const auto write = [&](const char* data, qint64 length) {
        hash.add(data, static_cast<std::size_t>(length));
        return writeAll(to.get(), data, length);
    };
    if (!unpack(member, read, write))
        return std::nullopt;
    // Covers the uncompressed bytes. Only their number was checked here; comparing the digest is
    // left to the caller.
    return hash.finishHex();
}
