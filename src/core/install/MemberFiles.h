#pragma once

#include "DeltaAssembly.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <optional>
#include <vector>

// The files of an update that fetches only the changes: written as a full install writes them,
// hashed as they are read or written, and the fetched members unpacked. Blocking.
namespace MemberFiles {
inline constexpr qint64 blockSize = qint64{256} * 1024;

// Closes its descriptor when it goes.
class Descriptor {
public:
    explicit Descriptor(int fd)
        : m_fd(fd) {}
    ~Descriptor();
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return m_fd; }
    bool isOpen() const { return m_fd >= 0; }

private:
    int m_fd;
};

bool writeAll(int fd, const char* data, qint64 size);
// A new file with the mode a full install gives one of the archive's `mode` (0644, or 0755 with
// any execute bit; less the umask). Never through a link.
int createFile(const QString& path, int mode);
// The digest of the file at `fd` from its start; with `copyTo`, what is read is also written there.
std::optional<QByteArray> hashDescriptor(int fd, std::vector<char>& buffer, int copyTo = -1);

// The member's data, uncompressed, from `raw`, the bytes of its range. For the two small signature
// files; nothing when it does not unpack to its size or is larger than `limit`.
std::optional<QByteArray> inflateInMemory(const DeltaAssembly::Member& member, QByteArrayView raw, qint64 limit);
// Unpacks the member from `part` (the fetched bytes at their places in the archive) into a new file
// `target`; its hash when it unpacked to exactly its size.
std::optional<QByteArray> unpackMember(int part, const DeltaAssembly::Member& member, const QString& target);
} // namespace MemberFiles
