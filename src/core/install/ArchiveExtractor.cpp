/*
 * Reads an archive twice through libarchive: once to check its whole entry list, once to write it
 * to disk. extractBundle() and extractTree() both run listEntries() first, so a refused name, type
 * or link ends the work before anything is written, and writeEntries() relies on that list having
 * passed. Each pass counts against a Budget of its own, the first with the sizes the archive
 * states, the second with the bytes that really come out. The UTF-8 thread locale has to be in
 * place before either pass, and folder modes are set last, once writing has ended.
 */
#include "ArchiveExtractor.h"

#include "InstallSteps.h"
#include "LocaleText.h"
#include "Sha256.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSet>
#include <QStringList>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <archive.h>
#include <archive_entry.h>
#include <clocale>

#include <sys/stat.h>

#include <filesystem>
#include <memory>
#include <optional>

namespace {
constexpr size_t readBlockSize = size_t{256} * 1024;

// Entry names are UTF-8; the archive library decodes them in the thread's locale, which may be the
// plain C locale. Switching only this thread leaves the rest of the process alone.
class Utf8ThreadLocale {
public:
    // When the locale cannot be made, m_locale stays null and the thread keeps the one it has; the
    // destructor then has nothing to undo.
    Utf8ThreadLocale()
        : m_locale(newlocale(LC_CTYPE_MASK, "C.UTF-8", locale_t{})) {
        if (m_locale)
            m_previous = uselocale(m_locale);
    }
    ~Utf8ThreadLocale() {
        if (m_locale) {
            // The previous locale goes back first, because a locale must not be freed while a
            // thread still uses it.
            uselocale(m_previous);
            freelocale(m_locale);
        }
    }
    // A copy would free the same locale a second time.
    Utf8ThreadLocale(const Utf8ThreadLocale&) = delete;
    Utf8ThreadLocale& operator=(const Utf8ThreadLocale&) = delete;

private:
    locale_t m_locale;
    locale_t m_previous{};
};

// archive_free() takes reading and writing handles alike, so one pointer type serves both.
struct ArchiveFree {
    void operator()(archive* a) const {
        if (a)
            archive_free(a);
    }
};
using ArchivePtr = std::unique_ptr<archive, ArchiveFree>;

// The "unzip: " prefix is put on for compressed tar archives too. The cause is unpackFailed unless
// the caller names another, as the checks for paths and links that lead outside do.
AppInstallError unzipError(const QString& text, AppInstallError::Cause cause = AppInstallError::Cause::unpackFailed) {
    return AppInstallError::installFailed(QStringLiteral("unzip: ") + text).because(cause);
}

AppInstallError cancelledError() {
    return AppInstallError::of(AppInstallError::Kind::cancelled);
}

// A null flag means the work cannot be cancelled. Relaxed order is enough, since the flag guards
// no other data; a change is seen at the next check.
bool isCancelled(const std::atomic<bool>* cancelled) {
    return cancelled && cancelled->load(std::memory_order_relaxed);
}

// Must be called before the handle is used again or freed, as the error number and text belong to
// it. A full disk gets its own kind, so that it is not reported as a damaged archive.
AppInstallError libraryError(archive* a) {
    if (archive_errno(a) == ENOSPC)
        return AppInstallError::of(AppInstallError::Kind::notEnoughSpace);
    const char* text = archive_error_string(a);
    return unzipError(text ? QString::fromUtf8(text)
                           : QCoreApplication::translate("ArchiveExtractor", "damaged archive"));
}

// The path's parts without "." and empty parts; nothing when it is absolute or climbs with "..".
std::optional<QStringList> relativeParts(const QString& path) {
    if (path.startsWith(u'/'))
        return std::nullopt;
    QStringList parts;
    for (const QString& part : path.split(u'/', Qt::SkipEmptyParts)) {
        // Refused wherever it stands: "a/../b" gives nothing although it would end inside, while
        // "a//./b" gives "a" and "b".
        if (part == u"..")
            return std::nullopt;
        if (part != u".")
            parts.append(part);
    }
    return parts;
}

// 100000 as "100,000" (in German "100.000").
QString grouped(qint64 number) {
    return LocaleText::number(number);
}

QString sizeText(qint64 bytes) {
    // Only whole multiples are shortened, so that a bound is never shown rounded: 4 << 30 reads "4
    // GiB", but 1.5 GiB reads "1,610,612,736 bytes".
    if (bytes >= (qint64(1) << 30) && bytes % (qint64(1) << 30) == 0)
        return QCoreApplication::translate("ArchiveExtractor", "%1 GiB").arg(grouped(bytes >> 30));
    return QCoreApplication::translate("ArchiveExtractor", "%1 bytes").arg(grouped(bytes));
}

struct Listed {
    QString path; // relative, without "." and empty parts
    mode_t type = 0;
};

// What the bounds allow to be written, and what has been.
class Budget {
public:
    // The ratio bound grows with the archive until the fixed total takes over: with a ratio of 200
    // and a total of 16 GiB, a 1 MiB archive may unpack to 200 MiB, while a 100 MiB one would
    // reach about 19.5 GiB and is held to 16 GiB. An empty file counts as one byte.
    Budget(const ArchiveExtractor::Limits& limits, qint64 archiveSize)
        : m_limits(limits)
        , m_total(std::min(limits.total, limits.ratio * std::max<qint64>(archiveSize, 1))) {}

    // Adds `bytes` to the entry `name` and to the total; the reason when that passes a bound.
    std::optional<AppInstallError> add(const QString& name, qint64& entryBytes, qint64 bytes) {
        // The caller owns `entryBytes` and starts it at zero for each entry; m_used runs on over
        // the whole pass. A total that exactly meets a bound is still accepted.
        entryBytes += bytes;
        m_used += bytes;
        if (entryBytes > m_limits.entrySize)
            return unzipError(QStringLiteral("%1 is larger than %2.").arg(name, sizeText(m_limits.entrySize)));
        if (m_used > m_limits.total)
            return unzipError(QCoreApplication::translate("ArchiveExtractor", "the archive unpacks to more than %1.")
                                  .arg(sizeText(m_limits.total)));
        // Reached only when the ratio gives the smaller bound, because the fixed total was tested
        // just before; the two tests differ only in the message.
        if (m_used > m_total)
            return unzipError(
                QCoreApplication::translate("ArchiveExtractor", "the archive unpacks to more than %1 times its size.")
                    .arg(grouped(m_limits.ratio)));
        return std::nullopt;
    }

private:
    ArchiveExtractor::Limits m_limits;
    qint64 m_total;
    qint64 m_used = 0;
};

// `error` is set only when null is returned; with a handle it keeps what the caller put in.
ArchivePtr openArchive(const QString& path, ArchiveExtractor::Format format, AppInstallError& error) {
    ArchivePtr in(archive_read_new());
    if (!in) {
        error = unzipError(QCoreApplication::translate("ArchiveExtractor", "out of memory"));
        return nullptr;
    }
    // Only the expected format is enabled, so the library does not try to read the file as some
    // other kind of archive.
    if (format == ArchiveExtractor::Format::zip) {
        archive_read_support_format_zip(in.get());
    } else {
        archive_read_support_format_tar(in.get());
        archive_read_support_filter_gzip(in.get());
    }
    if (archive_read_open_filename(in.get(), QFile::encodeName(path).constData(), readBlockSize) != ARCHIVE_OK) {
        error = libraryError(in.get());
        return nullptr;
    }
    return in;
}

// The next entry's header; null at the end of the archive.
Result<archive_entry*, AppInstallError> nextHeader(archive* in, const std::atomic<bool>* cancelled) {
    // Asked once per entry, so a long run of entries without data can be stopped as well.
    if (isCancelled(cancelled))
        return cancelledError();
    archive_entry* entry = nullptr;
    const int r = archive_read_next_header(in, &entry);
    if (r == ARCHIVE_EOF)
        return static_cast<archive_entry*>(nullptr);
    // The library's codes fall as the trouble grows, so a code below ARCHIVE_WARN is a failure,
    // and an entry with a mere warning is still used. The entry belongs to the reader and holds
    // good only until the next header is read.
    if (r < ARCHIVE_WARN)
        return libraryError(in);
    return entry;
}

// The checked entry list: every name safe, every type accepted, the bounds kept by the sizes the
// archive gives. Nothing is written.
Result<QList<Listed>, AppInstallError> listEntries(const QString& archivePath, ArchiveExtractor::Format format,
                                                   const ArchiveExtractor::Limits& limits, Budget budget,
                                                   const std::atomic<bool>* cancelled) {
    // A placeholder that openArchive() replaces when it fails.
    AppInstallError error = unzipError({});
    const ArchivePtr in = openArchive(archivePath, format, error);
    if (!in)
        return error;
    QList<Listed> entries;
    QSet<QString> files;
    for (qint64 count = 0;; ++count) {
        const auto next = nextHeader(in.get(), cancelled);
        if (!next)
            return next.error();
        archive_entry* entry = next.value();
        if (!entry)
            break;
        // `count` is the number of entries before this one: with a bound of 100,000 the 100,000th
        // passes and the next is refused. Entries skipped further down count as well.
        if (count >= limits.entries)
            return unzipError(QCoreApplication::translate("ArchiveExtractor", "the archive holds more than %1 entries.")
                                  .arg(grouped(limits.entries)));
        const char* name = archive_entry_pathname(entry);
        if (!name)
            return unzipError(
                QCoreApplication::translate("ArchiveExtractor", "an entry has a name that cannot be read."));
        // Measured in UTF-8 bytes before decoding, so a name with many accented letters meets the
        // bound sooner than its letters suggest.
        if (static_cast<qint64>(std::strlen(name)) > limits.pathBytes)
            return unzipError(
                QCoreApplication::translate("ArchiveExtractor", "an entry’s path is longer than %1 bytes.")
                    .arg(grouped(limits.pathBytes)));
        const QString entryName = QString::fromUtf8(name);
        const std::optional<QStringList> parts = relativeParts(entryName);
        if (!parts)
            return unzipError(QStringLiteral("%1 would be written outside the destination.").arg(entryName),
                              AppInstallError::Cause::outsideApp);
        // The entry's own name counts as a part: "a/b/c.txt" has a depth of 3.
        if (parts->size() > limits.depth)
            return unzipError(QCoreApplication::translate("ArchiveExtractor", "an entry lies deeper than %1 folders.")
                                  .arg(grouped(limits.depth)));
        // An entry such as "./" stands for the destination itself, which exists already.
        if (parts->isEmpty())
            continue;
        const QString relative = parts->join(u'/');
        const mode_t type = archive_entry_filetype(entry);
        // A hard link may carry the type of a regular file, so it is asked for separately.
        if (archive_entry_hardlink(entry) || (type != AE_IFREG && type != AE_IFDIR && type != AE_IFLNK))
            return unzipError(QStringLiteral("%1 is not a file, folder or symbolic link.").arg(entryName));
        if (type == AE_IFLNK) {
            const char* target = archive_entry_symlink(entry);
            // Judged by the link's text alone, since nothing is on disk yet that it could be
            // resolved against.
            if (!target || !ArchiveExtractor::linkStaysInside(relative, QString::fromUtf8(target)))
                return unzipError(QStringLiteral("%1 links outside the destination.").arg(entryName),
                                  AppInstallError::Cause::outsideApp);
        }
        // A folder may be listed again, but a file or link may not, or the later one would take
        // the place of the earlier. Cleaned paths are compared, so "a/./b" and "a/b" are the same.
        if (type != AE_IFDIR) {
            if (files.contains(relative))
                return unzipError(QStringLiteral("%1 appears twice.").arg(entryName));
            files.insert(relative);
        }
        // The size is optional in the entry and only a statement of the archive; copyData() counts
        // the real bytes again. This early count spares writing an archive that admits to being
        // too large.
        if (type == AE_IFREG && archive_entry_size_is_set(entry)) {
            qint64 entryBytes = 0;
            if (auto exceeded = budget.add(entryName, entryBytes, archive_entry_size(entry)))
                return *exceeded;
        }
        entries.append({relative, type});
    }
    return entries;
}

// Copies the data of the current entry to disk within the budget, hashing it on the way. No hash
// when it could not follow the data (a sparse entry): the file is then hashed from disk.
Result<std::optional<QByteArray>, AppInstallError> copyData(archive* in, archive* out, const QString& name,
                                                            Budget& budget, const std::atomic<bool>* cancelled) {
    Sha256 hash;
    bool sequential = true;
    la_int64_t expectedOffset = 0;
    qint64 entryBytes = 0;
    for (;;) {
        if (isCancelled(cancelled))
            return cancelledError();
        const void* block = nullptr;
        size_t size = 0;
        la_int64_t offset = 0;
        const int r = archive_read_data_block(in, &block, &size, &offset);
        if (r == ARCHIVE_EOF)
            break;
        if (r < ARCHIVE_WARN)
            return libraryError(in);
        // Checked before the write: what passes a bound never reaches the disk.
        if (auto exceeded = budget.add(name, entryBytes, static_cast<qint64>(size)))
            return *exceeded;
        if (archive_write_data_block(out, block, size, offset) < ARCHIVE_WARN)
            return libraryError(out);
        // Blocks have to join without a gap for the hash to match the file. After 65,536 bytes at
        // offset 0 the next block is expected at 65,536; one at 131,072 leaves a hole that the
        // hash never saw, and hashing stops for the rest of the entry.
        if (offset != expectedOffset)
            sequential = false;
        expectedOffset = offset + static_cast<la_int64_t>(size);
        if (sequential)
            hash.add(block, size);
    }
    // An empty optional is a success without a hash, unlike the errors returned above.
    if (!sequential)
        return std::optional<QByteArray>();
    return hash.finishHex();
}

// Read from /proc because umask() can tell the value only by setting a new one, which would affect
// files that other threads create in that moment. The line "Umask: 0022" is parsed as octal and
// gives 022, which is also the fallback when the line cannot be read.
mode_t currentUmask() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (status.open(QIODevice::ReadOnly)) {
        for (QByteArray line = status.readLine(); !line.isEmpty(); line = status.readLine()) {
            if (line.startsWith("Umask:"))
                return static_cast<mode_t>(line.mid(6).trimmed().toUInt(nullptr, 8));
        }
    }
    return 022;
}

// Folders the archive did not list were made by the library with its own default mode.
void normaliseFolders(const QString& bundle) {
    namespace fs = std::filesystem;
    // Changing permissions ignores the umask, unlike creating a file, so it is taken off by hand:
    // 022 leaves 0755, 077 leaves 0700.
    const auto mode = static_cast<fs::perms>(0755 & ~currentUmask());
    std::error_code error;
    fs::permissions(bundle.toStdString(), mode, error);
    fs::recursive_directory_iterator it(bundle.toStdString(), fs::directory_options::none, error);
    // An error while walking ends the loop quietly, and folders not yet reached keep their modes.
    // Links are left out because setting permissions follows a link and would change its target.
    for (; !error && it != fs::recursive_directory_iterator(); it.increment(error)) {
        std::error_code ignored;
        if (it->is_directory(ignored) && !it->is_symlink(ignored))
            fs::permissions(it->path(), mode, ignored);
    }
}

// The character after the folder's name has to be a slash, so "Foo.app2/x" is not inside
// "Foo.app".
bool isInside(const QString& path, const QString& folder) {
    return path == folder || (path.size() > folder.size() && path.startsWith(folder) && path[folder.size()] == u'/');
}
} // namespace

// For a link "a/b/link" the depth starts at 2: "../../x" climbs to 0 and then descends, which is
// accepted; "../../../x" would climb above the root, and "x/../y" climbs after a name, so both are
// refused.
bool ArchiveExtractor::linkStaysInside(const QString& linkPath, const QString& target) {
    if (target.isEmpty() || target.startsWith(u'/'))
        return false;
    const std::optional<QStringList> linkParts = relativeParts(linkPath);
    if (!linkParts || linkParts->isEmpty())
        return false;
    qsizetype depth = linkParts->size() - 1; // the folder that holds the link
    bool descending = false;
    for (const QString& part : target.split(u'/', Qt::SkipEmptyParts)) {
        if (part == u".")
            continue;
        if (part == u"..") {
            // A ".." after a name could climb out of a folder that is itself a link.
            if (descending || depth == 0)
                return false;
            --depth;
        } else {
            descending = true;
        }
    }
    return true;
}

namespace {
// Writes the entries at or under `onlyUnder` (every entry when it is empty) below `root`, with
// normalised modes, within the bounds. The files written, by path relative to `onlyUnder`.
Result<ArchiveExtractor::ExtractedFiles, AppInstallError>
writeEntries(const QString& archivePath, ArchiveExtractor::Format format, const QString& root, const QString& onlyUnder,
             const ArchiveExtractor::Limits& limits, const std::atomic<bool>* cancelled) {
    AppInstallError error = unzipError({});
    const ArchivePtr in = openArchive(archivePath, format, error);
    ArchivePtr out(archive_write_disk_new());
    // Without a reader `error` already holds the reason; otherwise it was the writer that could
    // not be made.
    if (!in || !out)
        return in ? unzipError(QCoreApplication::translate("ArchiveExtractor", "out of memory")) : error;
    // No ARCHIVE_EXTRACT_PERM: the modes come from the normalised entry and the umask, never the
    // archive's set-uid, set-gid or sticky bits.
    archive_write_disk_set_options(out.get(), ARCHIVE_EXTRACT_TIME | ARCHIVE_EXTRACT_SECURE_SYMLINKS |
                                                  ARCHIVE_EXTRACT_SECURE_NODOTDOT);

    // Starts at zero again: the sizes counted while listing were the archive's statements, these
    // will be the bytes that arrive.
    Budget budget(limits, QFileInfo(archivePath).size());
    ArchiveExtractor::ExtractedFiles files;
    // The extra one is the slash: for "Foo.app" the length is 8, and "Foo.app/Contents/Info.plist"
    // is recorded as "Contents/Info.plist".
    const qsizetype prefixLength = onlyUnder.isEmpty() ? 0 : onlyUnder.size() + 1;
    for (;;) {
        const auto next = nextHeader(in.get(), cancelled);
        if (!next)
            return next.error();
        archive_entry* entry = next.value();
        if (!entry)
            break;
        // A copy: the entry's own name goes when the path to write is set below.
        const char* name = archive_entry_pathname(entry);
        const QString entryName = QString::fromUtf8(name ? name : "");
        const std::optional<QStringList> parts = relativeParts(entryName);
        const QString relative = parts ? parts->join(u'/') : QString();
        // The list was checked; anything else of the archive is not wanted and is skipped.
        if (!name || relative.isEmpty() || (!onlyUnder.isEmpty() && !isInside(relative, onlyUnder)))
            continue;
        const mode_t type = archive_entry_filetype(entry);
        // Taken before the mode is normalised, because the result reports the archive's own bits.
        // On disk 0640 becomes 0644, and 0700 becomes 0755, before the umask.
        const int archiveMode = static_cast<int>(archive_entry_perm(entry) & 0777);
        if (type == AE_IFDIR)
            archive_entry_set_perm(entry, 0755);
        else if (type == AE_IFREG)
            archive_entry_set_perm(entry, (archiveMode & 0111) ? 0755 : 0644);

        // The cleaned path is written, not the archive's spelling of it, so what lands on disk is
        // what listEntries() checked.
        archive_entry_copy_pathname(entry, (root + u'/' + relative).toUtf8().constData());
        if (archive_write_header(out.get(), entry) < ARCHIVE_WARN)
            return libraryError(out.get());
        // Only regular files have data to copy and a place in the result; folders and links are
        // complete with their header.
        if (type == AE_IFREG) {
            auto hash = copyData(in.get(), out.get(), entryName, budget, cancelled);
            if (!hash)
                return hash.error();
            files.insert(relative.mid(prefixLength), {hash.value(), archiveMode});
        }
        if (archive_write_finish_entry(out.get()) < ARCHIVE_WARN)
            return libraryError(out.get());
    }
    // Closed explicitly, since the library leaves some work on folders, such as their times, until
    // then, and a failure would go unnoticed if the handle were merely freed.
    if (archive_write_close(out.get()) < ARCHIVE_WARN)
        return libraryError(out.get());
    return files;
}

// The destination's real path, or the reason it cannot take the archive.
Result<QString, AppInstallError> destinationRoot(const QString& destination) {
    // Links in the destination's own path would count as extracting through a link.
    const QString root = QFileInfo(destination).canonicalFilePath();
    // The canonical path is empty when the destination does not exist, so it has to be made
    // beforehand.
    if (root.isEmpty() || !QFileInfo(root).isDir())
        return unzipError(
            QCoreApplication::translate("ArchiveExtractor", "the folder %1 does not exist.").arg(destination));
    return root;
}
} // namespace

Result<ArchiveExtractor::Bundle, AppInstallError>
ArchiveExtractor::extractBundle(const QString& archivePath, const QString& destination, const QString& preferredName,
                                const std::atomic<bool>* cancelled, const Limits& limits) {
    // Lives until the function returns, so both passes decode names alike; otherwise a path chosen
    // from the list might not be found again when writing.
    const Utf8ThreadLocale locale;
    const auto root = destinationRoot(destination);
    if (!root)
        return root.error();
    const qint64 archiveSize = QFileInfo(archivePath).size();
    const auto listed = listEntries(archivePath, Format::zip, limits, Budget(limits, archiveSize), cancelled);
    if (!listed)
        return listed.error();
    QStringList paths;
    for (const Listed& entry : listed.value())
        paths.append(entry.path);
    // The choice is made from the list alone, so an archive without an app leaves nothing on disk.
    const std::optional<QString> bundle = AppInstaller::findAppBundle(paths, preferredName);
    if (!bundle)
        return AppInstallError::of(AppInstallError::Kind::invalidArchive).because(AppInstallError::Cause::notAnApp);

    // The bundle's path is relative to the archive's root and may lie in a folder, which is then
    // kept below the destination.
    auto files = writeEntries(archivePath, Format::zip, root.value(), *bundle, limits, cancelled);
    if (!files)
        return files.error();
    Bundle result{root.value() + u'/' + *bundle, files.value()};
    if (QFileInfo(result.path).isDir())
        normaliseFolders(result.path);
    return result;
}

Result<ArchiveExtractor::ExtractedFiles, AppInstallError>
ArchiveExtractor::extractTree(const QString& archivePath, const QString& destination, Format format,
                              const std::atomic<bool>* cancelled, const Limits& limits) {
    const Utf8ThreadLocale locale;
    const auto root = destinationRoot(destination);
    if (!root)
        return root.error();
    const qint64 archiveSize = QFileInfo(archivePath).size();
    if (const auto listed = listEntries(archivePath, format, limits, Budget(limits, archiveSize), cancelled); !listed)
        return listed.error();
    // An empty `onlyUnder` takes every entry and leaves the recorded paths whole.
    auto files = writeEntries(archivePath, format, root.value(), {}, limits, cancelled);
    // This covers the destination itself and every real folder below it, also those that were
    // there before. After a failure the modes stay as they are.
    if (files)
        normaliseFolders(root.value());
    return files;
}
