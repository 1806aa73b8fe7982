#include "DeltaAssembly.h"

#include "InstallSteps.h"
#include "Sha256.h"

#include <QDir>
#include <QFile>
#include <QSet>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentMap>

#include <zlib.h>

#include <cerrno>
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <numeric>
#include <vector>

namespace {
constexpr qint64 blockSize = 256 * 1024;
constexpr int threads = 4;
const QString resourcesName = QString::fromLatin1(BundleSignature::resourcesPath);
const QString signatureName = QString::fromLatin1(BundleSignature::signaturePath);

bool isCancelled(const std::atomic<bool>* cancelled) {
    return cancelled && cancelled->load(std::memory_order_relaxed);
}

// A name made of plain parts: not absolute, no empty, "." or ".." part (a folder's may end in "/").
bool isPlainName(const QString& name, bool folder) {
    QString path = name;
    if (folder && path.endsWith(u'/'))
        path.chop(1);
    if (path.isEmpty() || path.startsWith(u'/'))
        return false;
    const QStringList parts = path.split(u'/');
    return std::none_of(parts.begin(), parts.end(),
                        [](const QString& part) { return part.isEmpty() || part == u"." || part == u".."; });
}

// What a full install gives a file of this mode.
mode_t diskMode(int mode) {
    return (mode & 0111) ? 0755 : 0644;
}

class Descriptor {
public:
    explicit Descriptor(int fd)
        : m_fd(fd) {}
    ~Descriptor() {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return m_fd; }
    bool isOpen() const { return m_fd >= 0; }

private:
    int m_fd;
};

bool writeAll(int fd, const char* data, qint64 size) {
    while (size > 0) {
        const ssize_t written = ::write(fd, data, static_cast<size_t>(size));
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        data += written;
        size -= written;
    }
    return true;
}

int createFile(const QString& path, int mode) {
    return ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                  diskMode(mode));
}

// The digest of the file at `fd` from its start; with `copyTo`, what is read is also written there.
std::optional<QByteArray> hashDescriptor(int fd, std::vector<char>& buffer, int copyTo = -1) {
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

// The installed file, opened for reading when it is a regular file of `size` bytes: not blocking on
// a pipe, not following a link at the end.
int openInstalled(const QString& path, qint64 size) {
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    struct stat status {};
    if (fd >= 0 && (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode) || status.st_size != size)) {
        ::close(fd);
        return -1;
    }
    return fd;
}

std::optional<QByteArray> hashInstalled(const QString& path, qint64 size) {
    const Descriptor file(openInstalled(path, size));
    std::vector<char> buffer(blockSize);
    return file.isOpen() ? hashDescriptor(file.get(), buffer) : std::nullopt;
}

// Copies the installed file into `target` and returns the hash of what was written: a clone of
// its blocks where the file system can, otherwise read, hashed and written in one pass.
std::optional<QByteArray> copyHashed(const QString& source, const QString& target, qint64 size, int mode) {
    const Descriptor from(openInstalled(source, size));
    if (!from.isOpen())
        return std::nullopt;
    const Descriptor to(createFile(target, mode));
    if (!to.isOpen())
        return std::nullopt;
    std::vector<char> buffer(blockSize);
    if (::ioctl(to.get(), FICLONE, from.get()) == 0)
        return hashDescriptor(to.get(), buffer);
    return hashDescriptor(from.get(), buffer, to.get());
}

// Unpacks the member's data, read by `read` in blocks, into `write`; false when the data does not
// unpack to exactly its size.
template <typename Read, typename Write>
bool unpack(const DeltaAssembly::Member& member, Read read, Write write) {
    std::vector<char> out(blockSize);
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
        const qint64 length = static_cast<qint64>(out.size() - stream.avail_out);
        produced += length;
        if (produced > member.entry.size || (length > 0 && !write(out.data(), length))) {
            status = Z_DATA_ERROR;
            break;
        }
    }
    inflateEnd(&stream);
    return status == Z_STREAM_END && produced == member.entry.size;
}

// Where the member's data lies in the fetched bytes.
std::optional<qint64> dataStart(int part, const DeltaAssembly::Member& member) {
    QByteArray header(ZipDirectory::localHeaderSize + member.entry.name.size(), Qt::Uninitialized);
    if (::pread(part, header.data(), header.size(), member.range.first) != header.size())
        return std::nullopt;
    const std::optional<qint64> offset = ZipDirectory::dataOffset(header, member.entry);
    if (!offset || member.range.first + *offset + member.entry.compressedSize > member.range.last + 1)
        return std::nullopt;
    return member.range.first + *offset;
}

// Unpacks one fetched member into its file; its hash when it unpacked whole.
std::optional<QByteArray> unpackMember(int part, const DeltaAssembly::Member& member, const QString& target) {
    const std::optional<qint64> start = dataStart(part, member);
    if (!start)
        return std::nullopt;
    const Descriptor to(createFile(target, member.mode));
    if (!to.isOpen())
        return std::nullopt;
    Sha256 hash;
    qint64 position = *start;
    const qint64 end = *start + member.entry.compressedSize;
    const auto read = [&](char* data, qint64 wanted) -> qint64 {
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
    return hash.finishHex();
}

// The signed list of the installed bundle, when its signature still holds.
std::optional<BundleSignature::ResourceList> signedListOf(const QString& bundle) {
    QFile resources(QDir(bundle).filePath(QString::fromLatin1(BundleSignature::resourcesPath)));
    QFile signature(QDir(bundle).filePath(QString::fromLatin1(BundleSignature::signaturePath)));
    constexpr qint64 limit = 16 * 1024 * 1024;
    if (resources.size() > limit || signature.size() > limit || !resources.open(QIODevice::ReadOnly) ||
        !signature.open(QIODevice::ReadOnly))
        return std::nullopt;
    return BundleSignature::signedList(resources.readAll(), signature.readAll(), BundleSignature::trustedKeys());
}

// As a full install makes them: 0755 less the umask.
bool makeFolder(const QString& path) {
    return ::mkdir(QFile::encodeName(path).constData(), 0755) == 0 || errno == EEXIST;
}

// `folders` lists every folder with the ones above it, outermost first.
bool makeFolders(const QString& staging, const QStringList& folders) {
    if (!makeFolder(staging))
        return false;
    for (const QString& folder : folders) {
        if (!makeFolder(QDir(staging).filePath(folder)))
            return false;
    }
    return true;
}
} // namespace

Result<DeltaAssembly::Plan, QString> DeltaAssembly::plan(const QList<ZipDirectory::Entry>& entries,
                                                         const ZipDirectory::Location& location,
                                                         const QString& preferredName) {
    // Each member's range runs to the next member's local header, or to the central directory.
    QList<qint64> starts;
    starts.reserve(entries.size() + 1);
    for (const ZipDirectory::Entry& entry : entries)
        starts.append(entry.localHeaderOffset);
    std::sort(starts.begin(), starts.end());
    starts.append(location.offset);

    QStringList paths;
    paths.reserve(entries.size());
    for (const ZipDirectory::Entry& entry : entries) {
        const QString name = QString::fromUtf8(entry.name);
        if (name.toUtf8() != entry.name || !isPlainName(name, entry.kind() == ZipDirectory::Kind::folder))
            return QStringLiteral("an entry has a name a full install would read otherwise");
        paths.append(name.endsWith(u'/') ? name.chopped(1) : name);
    }
    const std::optional<QString> bundle = AppInstaller::findAppBundle(paths, preferredName);
    if (!bundle)
        return QStringLiteral("the archive holds no bundle");

    // The bounds a full install keeps while it unpacks, kept here before anything is written.
    const ArchiveExtractor::Limits limits;
    qint64 total = 0;
    for (const ZipDirectory::Entry& entry : entries) {
        if (entry.size > limits.entrySize)
            return QStringLiteral("an entry is larger than a full install takes");
        total += entry.size;
    }
    if (entries.size() > limits.entries || total > limits.total ||
        total > limits.ratio * std::max<qint64>(location.offset + location.size, 1))
        return QStringLiteral("the archive unpacks to more than a full install takes");

    Plan plan;
    plan.bundleName = bundle->section(u'/', -1);
    const QString prefix = *bundle + u'/';
    QSet<QString> seen;
    QSet<QString> folders;
    bool haveResources = false;
    bool haveSignature = false;
    for (qsizetype i = 0; i < entries.size(); ++i) {
        const ZipDirectory::Entry& entry = entries.at(i);
        if (!paths.at(i).startsWith(prefix))
            continue;
        const QString path = paths.at(i).mid(prefix.size());
        if (entry.name.size() > limits.pathBytes || paths.at(i).count(u'/') >= limits.depth)
            return QStringLiteral("%1 lies deeper or has a longer name than a full install takes").arg(paths.at(i));
        const ZipDirectory::Kind kind = entry.kind();
        if (!entry.unixMode() || entry.isEncrypted() || (entry.method != 0 && entry.method != 8) ||
            kind == ZipDirectory::Kind::other)
            return QStringLiteral("%1 is not a plain file, folder or link").arg(paths.at(i));
        if (kind == ZipDirectory::Kind::folder) {
            folders.insert(path);
            continue;
        }
        if (seen.contains(path))
            return QStringLiteral("%1 appears twice").arg(paths.at(i));
        seen.insert(path);
        if (path.contains(u'/'))
            folders.insert(path.section(u'/', 0, -2));
        if (kind == ZipDirectory::Kind::link) {
            plan.links.insert(path, {});
            continue;
        }
        Member member;
        member.path = path;
        member.entry = entry;
        member.mode = static_cast<int>(*entry.unixMode() & 0777);
        const auto next = std::upper_bound(starts.begin(), starts.end(), entry.localHeaderOffset);
        member.range = {entry.localHeaderOffset, *next - 1};
        // Room for the header, the name, an extra field, the data and a data descriptor; a member
        // followed by much more is not a layout this reads.
        if (member.range.length() < ZipDirectory::localHeaderSize + entry.name.size() + entry.compressedSize ||
            member.range.length() > entry.compressedSize + ZipDirectory::localHeaderSize + 2 * 65535 + 24)
            return QStringLiteral("%1 does not lie where the directory says").arg(paths.at(i));
        if (path == resourcesName) {
            plan.resources = member;
            haveResources = true;
        } else if (path == signatureName) {
            plan.signature = member;
            haveSignature = true;
        } else {
            plan.files.append(member);
        }
    }
    if (!haveResources || !haveSignature)
        return QStringLiteral("the bundle is not signed");
    // Every folder with the folders above it, outermost first.
    QSet<QString> all;
    for (const QString& folder : std::as_const(folders)) {
        for (QString part = folder; !part.isEmpty(); part = part.section(u'/', 0, -2)) {
            all.insert(part);
            if (!part.contains(u'/'))
                break;
        }
    }
    plan.folders = QStringList(all.begin(), all.end());
    std::sort(plan.folders.begin(), plan.folders.end());
    return plan;
}

std::optional<QString> DeltaAssembly::match(Plan& plan, const BundleSignature::ResourceList& list) {
    if (list.files.size() != plan.files.size() || list.symlinks.size() != plan.links.size())
        return QStringLiteral("the signed list and the archive hold different files");
    for (Member& member : plan.files) {
        const auto listed = list.files.constFind(member.path);
        if (listed == list.files.cend() || listed->mode != member.mode)
            return QStringLiteral("%1 is not in the signed list as the archive holds it").arg(member.path);
        member.sha256 = listed->sha256;
    }
    for (auto it = plan.links.begin(); it != plan.links.end(); ++it) {
        const auto listed = list.symlinks.constFind(it.key());
        if (listed == list.symlinks.cend() || !ArchiveExtractor::linkStaysInside(it.key(), *listed))
            return QStringLiteral("the link %1 is not in the signed list").arg(it.key());
        it.value() = *listed;
    }
    return std::nullopt;
}

std::optional<QByteArray> DeltaAssembly::inflateInMemory(const Member& member, QByteArrayView raw, qint64 limit) {
    if (member.entry.size > limit || raw.size() != member.range.length())
        return std::nullopt;
    const std::optional<qint64> offset = ZipDirectory::dataOffset(raw, member.entry);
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

Result<ArchiveExtractor::ExtractedFiles, QString>
DeltaAssembly::takeInstalled(const Plan& plan, const QString& installed, const QString& staging,
                             QList<qsizetype>& needed, const std::atomic<bool>* cancelled) {
    if (!makeFolders(staging, plan.folders))
        return QStringLiteral("the bundle’s folders could not be made");
    std::vector<std::optional<QByteArray>> hashes(static_cast<size_t>(plan.files.size()));
    std::vector<qsizetype> indices(static_cast<size_t>(plan.files.size()));
    std::iota(indices.begin(), indices.end(), 0);
    QThreadPool pool;
    pool.setMaxThreadCount(threads);
    // Which files may be unchanged: by the installed copy's own signed list where it still
    // verifies (nothing read), else by reading each file. Only a hint: what is taken is hashed
    // again below as it is copied.
    const std::optional<BundleSignature::ResourceList> installedList = signedListOf(installed);
    std::vector<char> matches(static_cast<size_t>(plan.files.size()), 0);
    QtConcurrent::blockingMap(&pool, indices, [&](qsizetype index) {
        const Member& member = plan.files.at(index);
        if (isCancelled(cancelled))
            return;
        if (installedList)
            matches[static_cast<size_t>(index)] = installedList->files.value(member.path).sha256 == member.sha256;
        else
            matches[static_cast<size_t>(index)] =
                hashInstalled(QDir(installed).filePath(member.path), member.entry.size) == member.sha256;
    });
    std::erase_if(indices, [&](qsizetype index) { return !matches[static_cast<size_t>(index)]; });
    // The copy is hashed again: what is installed is what was checked, whatever changed meanwhile.
    QtConcurrent::blockingMap(&pool, indices, [&](qsizetype index) {
        if (isCancelled(cancelled))
            return;
        const Member& member = plan.files.at(index);
        const QString target = QDir(staging).filePath(member.path);
        auto hash = copyHashed(QDir(installed).filePath(member.path), target, member.entry.size, member.mode);
        if (hash && *hash == member.sha256)
            hashes[static_cast<size_t>(index)] = std::move(hash);
        else
            QFile::remove(target);
    });
    if (isCancelled(cancelled))
        return QStringLiteral("cancelled");
    ArchiveExtractor::ExtractedFiles files;
    needed.clear();
    for (qsizetype i = 0; i < plan.files.size(); ++i) {
        if (hashes[static_cast<size_t>(i)])
            files.insert(plan.files.at(i).path, {hashes[static_cast<size_t>(i)], plan.files.at(i).mode});
        else
            needed.append(i);
    }
    return files;
}

DeltaAssembly::FetchedUnpacker::FetchedUnpacker(const Plan& plan, const QList<qsizetype>& needed,
                                                const QString& partPath, QString staging,
                                                const std::atomic<bool>* cancelled)
    : m_plan(plan)
    , m_staging(std::move(staging))
    , m_cancelled(cancelled)
    , m_part(needed.isEmpty() ? -1 : ::open(QFile::encodeName(partPath).constData(), O_RDONLY | O_CLOEXEC))
    , m_hashes(static_cast<size_t>(plan.files.size())) {
    m_pool.setMaxThreadCount(threads);
    for (const qsizetype index : needed) {
        const RangeFetcher::Range& range = plan.files.at(index).range;
        m_pending.push_back({range.first, range.last, range.length(), index, false});
    }
    std::sort(m_pending.begin(), m_pending.end(), [](const Pending& a, const Pending& b) { return a.first < b.first; });
}

DeltaAssembly::FetchedUnpacker::~FetchedUnpacker() {
    m_stop = true;
    m_pool.waitForDone();
    if (m_part >= 0)
        ::close(m_part);
}

void DeltaAssembly::FetchedUnpacker::start(Pending& pending) {
    pending.started = true;
    const qsizetype index = pending.index;
    m_pool.start([this, index] {
        if (m_stop || isCancelled(m_cancelled) || m_part < 0)
            return;
        const Member& member = m_plan.files.at(index);
        m_hashes[static_cast<size_t>(index)] = unpackMember(m_part, member, QDir(m_staging).filePath(member.path));
    });
}

void DeltaAssembly::FetchedUnpacker::arrived(qint64 offset, qint64 length) {
    const qint64 end = offset + length - 1;
    auto it = std::partition_point(m_pending.begin(), m_pending.end(),
                                   [offset](const Pending& pending) { return pending.last < offset; });
    for (; it != m_pending.end() && it->first <= end; ++it) {
        it->remaining -= std::min(it->last, end) - std::max(it->first, offset) + 1;
        if (it->remaining <= 0 && !it->started)
            start(*it);
    }
}

Result<ArchiveExtractor::ExtractedFiles, QString> DeltaAssembly::FetchedUnpacker::finish(const QByteArray& resources,
                                                                                         const QByteArray& signature) {
    if (!m_pending.empty() && m_part < 0)
        return QStringLiteral("the fetched bytes could not be read");
    // What never showed as whole (a server that sent a range twice and another not) is tried now.
    for (Pending& pending : m_pending) {
        if (!pending.started)
            start(pending);
    }
    m_pool.waitForDone();
    if (isCancelled(m_cancelled))
        return QStringLiteral("cancelled");
    ArchiveExtractor::ExtractedFiles files;
    for (const Pending& pending : m_pending) {
        const Member& member = m_plan.files.at(pending.index);
        const auto& hash = m_hashes[static_cast<size_t>(pending.index)];
        if (!hash)
            return QStringLiteral("%1 did not unpack").arg(member.path);
        // Never installed: the bytes are not the ones the publisher signed.
        if (*hash != member.sha256)
            return QStringLiteral("%1 does not match the signed list").arg(member.path);
        files.insert(member.path, {hash, member.mode});
    }
    for (const auto& [member, data] :
         {std::pair{&m_plan.resources, &resources}, std::pair{&m_plan.signature, &signature}}) {
        const Descriptor file(createFile(QDir(m_staging).filePath(member->path), member->mode));
        if (!file.isOpen() || !writeAll(file.get(), data->constData(), data->size()))
            return QStringLiteral("the signature could not be written");
    }
    for (auto it = m_plan.links.cbegin(); it != m_plan.links.cend(); ++it) {
        if (::symlink(QFile::encodeName(*it).constData(),
                      QFile::encodeName(QDir(m_staging).filePath(it.key())).constData()) != 0)
            return QStringLiteral("the link %1 could not be made").arg(it.key());
    }
    return files;
}
