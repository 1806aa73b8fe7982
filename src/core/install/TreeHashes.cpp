/*
 * Lists a folder tree, hashes its regular files on several threads and adds up the disk space it
 * takes. walk() does the listing for both of() and diskBytes(), with paths relative to the root.
 * of() opens the root again and hashes each file relative to that descriptor. A folder or file
 * that cannot be read makes walk() and of() return nothing rather than a partial result.
 */
#include "TreeHashes.h"

#include "Sha256.h"

#include <QFile>
#include <QThread>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <memory>
#include <thread>

namespace {
// Past this many threads the reads of one disk queue behind each other.
constexpr int maxThreads = 16;

// An open folder, closed with its handle.
struct Folder {
    DIR* handle = nullptr;
    explicit Folder(int descriptor)
        : handle(descriptor >= 0 ? ::fdopendir(descriptor) : nullptr) {
        // On success fdopendir() takes over the descriptor and closedir() closes it; on failure it
        // is still ours to close.
        if (descriptor >= 0 && !handle)
            ::close(descriptor);
    }
    ~Folder() {
        if (handle)
            ::closedir(handle);
    }
    Folder(const Folder&) = delete;
    Folder& operator=(const Folder&) = delete;
};

// An open descriptor, closed at the end of its scope.
struct Descriptor {
    int value;
    ~Descriptor() {
        if (value >= 0)
            ::close(value);
    }
};

TreeHashes::Entry::Kind kindOf(mode_t mode) {
    using Kind = TreeHashes::Entry::Kind;
    if (S_ISDIR(mode))
        return Kind::folder;
    if (S_ISREG(mode))
        return Kind::file;
    if (S_ISLNK(mode))
        return Kind::link;
    return Kind::other;
}
} // namespace

std::optional<std::vector<TreeHashes::Entry>> TreeHashes::walk(const QString& root) {
    const Descriptor base{::open(QFile::encodeName(root).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)};
    if (base.value < 0)
        return std::nullopt;
    std::vector<Entry> entries;
    // Folders still to read, by their index in `entries`; -1 is the root.
    std::vector<std::ptrdiff_t> pending{-1};
    while (!pending.empty()) {
        // An index stays valid when `entries` grows, where a pointer or reference to the entry
        // might not.
        const std::ptrdiff_t index = pending.back();
        pending.pop_back();
        const std::string prefix = index < 0 ? std::string() : entries[std::size_t(index)].relative + '/';
        // The root is read through a duplicate, because Folder closes what it is given and `base`
        // is needed to open the folders below. A folder replaced by a link since it was listed
        // fails to open, which ends the walk.
        const int descriptor = index < 0 ? ::dup(base.value)
                                         : ::openat(base.value, entries[std::size_t(index)].relative.c_str(),
                                                    O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        const Folder folder(descriptor);
        if (!folder.handle)
            return std::nullopt;
        for (;;) {
            // readdir() returns null both at the end and on an error; only errno, cleared
            // beforehand, tells them apart.
            errno = 0;
            const dirent* item = ::readdir(folder.handle);
            if (!item && errno != 0)
                return std::nullopt;
            if (!item)
                break;
            const char* name = item->d_name;
            if (name[0] == '.' && (name[1] == 0 || (name[1] == '.' && name[2] == 0)))
                continue;
            struct stat status {};
            if (::fstatat(::dirfd(folder.handle), name, &status, AT_SYMLINK_NOFOLLOW) != 0)
                return std::nullopt;
            const Entry::Kind kind = kindOf(status.st_mode);
            // The size before the append is the index this folder's entry gets in the next
            // statement, so the order of the two matters.
            if (kind == Entry::Kind::folder)
                pending.push_back(std::ptrdiff_t(entries.size()));
            // The mask keeps the nine permission bits and drops set-user-ID and the like.
            // `st_blocks` counts units of 512 bytes, whatever the file system's block size.
            entries.push_back({prefix + name, kind, int(status.st_mode & 0777), qint64(status.st_size),
                               qint64(status.st_blocks) * 512});
        }
    }
    return entries;
}

std::optional<ArchiveExtractor::ExtractedFiles> TreeHashes::of(const QString& root) {
    std::optional<std::vector<Entry>> entries = walk(root);
    if (!entries)
        return std::nullopt;
    // These pointers hold because `entries` is not changed any more.
    std::vector<Entry*> files;
    for (Entry& entry : *entries) {
        if (entry.kind == Entry::Kind::file)
            files.push_back(&entry);
    }
    // The largest first, so that no thread is left with a large file at the end.
    std::sort(files.begin(), files.end(), [](const Entry* a, const Entry* b) { return a->size > b->size; });
    // One slot for each file, in the sorted order: a thread writes only the slots it took, so no
    // lock is needed.
    std::vector<std::optional<QByteArray>> hashes(files.size());

    const Descriptor base{::open(QFile::encodeName(root).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)};
    if (base.value < 0)
        return std::nullopt;
    std::atomic<std::size_t> next = 0;
    std::atomic<bool> failed = false;
    // Each thread takes the next file until none is left, through a buffer of its own.
    const auto hashFiles = [&] {
        const auto buffer = std::make_unique_for_overwrite<char[]>(Sha256::pieceSize);
        // The atomic increment gives each index to one thread. A failure anywhere stops the others
        // before their next file.
        for (std::size_t i = next++; i < files.size() && !failed.load(); i = next++) {
            hashes[i] = Sha256::fileHex(base.value, files[i]->relative.c_str(), {buffer.get(), Sha256::pieceSize});
            if (!hashes[i])
                failed = true;
        }
    };
    // The calling thread counts as one: with 8 processors and 3 files the limit is 4, so three
    // helpers start. With no files the limit is 1 and none do.
    const int threads = std::clamp(QThread::idealThreadCount(), 1, std::min(maxThreads, int(files.size()) + 1));
    std::vector<std::jthread> helpers;
    helpers.reserve(std::size_t(threads - 1));
    for (int i = 1; i < threads; ++i)
        helpers.emplace_back(hashFiles);
    hashFiles();
    // Destroying the jthreads joins them, so all hashes are written before `failed` and the slots
    // are read.
    helpers.clear();
    if (failed.load())
        return std::nullopt;

    ArchiveExtractor::ExtractedFiles result;
    result.reserve(qsizetype(files.size()));
    for (std::size_t i = 0; i < files.size(); ++i)
        result.insert(QString::fromStdString(files[i]->relative), {std::move(hashes[i]), files[i]->mode});
    return result;
}

qint64 TreeHashes::diskBytes(const QString& root) {
    struct stat status {};
    if (::lstat(QFile::encodeName(root).constData(), &status) != 0)
        return 0;
    // walk() does not list the root itself, so its own blocks are counted here. If the walk fails,
    // this is all that is returned.
    qint64 bytes = qint64(status.st_blocks) * 512;
    for (const Entry& entry : walk(root).value_or(std::vector<Entry>()))
        bytes += entry.diskBytes;
    return bytes;
}
