#include "DeltaAssembly.h"

#include "InstallSteps.h"
#include "MemberFiles.h"

#include <QDir>
#include <QFile>
#include <QSet>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentMap>

#include <cerrno>
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <numeric>
#include <vector>

using namespace MemberFiles;

namespace {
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

// The signed list of the installed bundle, when its signature still holds.
std::optional<BundleSignature::ResourceList> signedListOf(const QString& bundle) {
    QFile resources(QDir(bundle).filePath(QString::fromLatin1(BundleSignature::resourcesPath)));
    QFile signature(QDir(bundle).filePath(QString::fromLatin1(BundleSignature::signaturePath)));
    constexpr qint64 limit = qint64{16} * 1024 * 1024;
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
    return std::ranges::all_of(
        folders, [&staging](const QString& folder) { return makeFolder(QDir(staging).filePath(folder)); });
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
            member.range.length() > entry.compressedSize + ZipDirectory::localHeaderSize + qint64{2} * 65535 + 24)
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
            matches[static_cast<size_t>(index)] =
                static_cast<char>(installedList->files.value(member.path).sha256 == member.sha256);
        else
            matches[static_cast<size_t>(index)] = static_cast<char>(
                hashInstalled(QDir(installed).filePath(member.path), member.entry.size) == member.sha256);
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
