#include "ArchiveExtractor.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>
#include <QStringList>

#include <archive.h>
#include <archive_entry.h>
#include <clocale>
#include <sodium.h>

#include <memory>
#include <optional>

namespace {
constexpr size_t readBlockSize = 256 * 1024;

// Entry names are UTF-8; the archive library decodes them in the thread's locale, which may be the
// plain C locale. Switching only this thread leaves the rest of the process alone.
class Utf8ThreadLocale {
public:
    Utf8ThreadLocale()
        : m_locale(newlocale(LC_CTYPE_MASK, "C.UTF-8", locale_t{})) {
        if (m_locale)
            m_previous = uselocale(m_locale);
    }
    ~Utf8ThreadLocale() {
        if (m_locale) {
            uselocale(m_previous);
            freelocale(m_locale);
        }
    }
    Utf8ThreadLocale(const Utf8ThreadLocale&) = delete;
    Utf8ThreadLocale& operator=(const Utf8ThreadLocale&) = delete;

private:
    locale_t m_locale;
    locale_t m_previous{};
};

struct ArchiveFree {
    void operator()(archive* a) const {
        if (a)
            archive_free(a);
    }
};
using ArchivePtr = std::unique_ptr<archive, ArchiveFree>;

AppInstallError unzipError(const QString& text) {
    return AppInstallError::installFailed(QStringLiteral("unzip: ") + text);
}

AppInstallError libraryError(archive* a) {
    const char* text = archive_error_string(a);
    return unzipError(text ? QString::fromUtf8(text) : QStringLiteral("damaged archive"));
}

// The path's parts without "." and empty parts; nothing when it is absolute or climbs with "..".
std::optional<QStringList> relativeParts(const QString& path) {
    if (path.startsWith(u'/'))
        return std::nullopt;
    QStringList parts;
    for (const QString& part : path.split(u'/', Qt::SkipEmptyParts)) {
        if (part == u"..")
            return std::nullopt;
        if (part != u".")
            parts.append(part);
    }
    return parts;
}

QString hex(const unsigned char* bytes, size_t length) {
    return QString::fromLatin1(
        QByteArray(reinterpret_cast<const char*>(bytes), static_cast<qsizetype>(length)).toHex());
}

// Copies the data of the current entry to disk, hashing it on the way. Nothing when the hash could
// not follow the data (a sparse entry): the file is then hashed from disk when it is checked.
Result<std::optional<QByteArray>, AppInstallError> copyData(archive* in, archive* out) {
    crypto_hash_sha256_state state;
    crypto_hash_sha256_init(&state);
    bool sequential = true;
    la_int64_t expectedOffset = 0;
    for (;;) {
        const void* block = nullptr;
        size_t size = 0;
        la_int64_t offset = 0;
        const int r = archive_read_data_block(in, &block, &size, &offset);
        if (r == ARCHIVE_EOF)
            break;
        if (r < ARCHIVE_WARN)
            return libraryError(in);
        if (archive_write_data_block(out, block, size, offset) < ARCHIVE_WARN)
            return libraryError(out);
        if (offset != expectedOffset)
            sequential = false;
        expectedOffset = offset + static_cast<la_int64_t>(size);
        if (sequential)
            crypto_hash_sha256_update(&state, static_cast<const unsigned char*>(block), size);
    }
    if (!sequential)
        return std::optional<QByteArray>();
    unsigned char digest[crypto_hash_sha256_BYTES];
    crypto_hash_sha256_final(&state, digest);
    return std::optional<QByteArray>(hex(digest, sizeof digest).toLatin1());
}
} // namespace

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

Result<ArchiveExtractor::FileHashes, AppInstallError>
ArchiveExtractor::extract(const QString& archivePath, const QString& destination, Format format) {
    const Utf8ThreadLocale locale;
    // Links in the destination's own path would count as extracting through a link.
    const QString root = QFileInfo(destination).canonicalFilePath();
    if (root.isEmpty() || !QFileInfo(root).isDir())
        return unzipError(QStringLiteral("the folder %1 does not exist.").arg(destination));

    ArchivePtr in(archive_read_new());
    ArchivePtr out(archive_write_disk_new());
    if (!in || !out || sodium_init() < 0)
        return unzipError(QStringLiteral("out of memory"));
    if (format == Format::zip) {
        archive_read_support_format_zip(in.get());
    } else {
        archive_read_support_format_tar(in.get());
        archive_read_support_filter_gzip(in.get());
    }
    archive_write_disk_set_options(out.get(), ARCHIVE_EXTRACT_PERM | ARCHIVE_EXTRACT_TIME |
                                                  ARCHIVE_EXTRACT_SECURE_SYMLINKS | ARCHIVE_EXTRACT_SECURE_NODOTDOT);
    if (archive_read_open_filename(in.get(), QFile::encodeName(archivePath).constData(), readBlockSize) != ARCHIVE_OK)
        return libraryError(in.get());

    FileHashes hashes;
    QSet<QString> written;
    for (;;) {
        archive_entry* entry = nullptr;
        const int r = archive_read_next_header(in.get(), &entry);
        if (r == ARCHIVE_EOF)
            break;
        if (r < ARCHIVE_WARN)
            return libraryError(in.get());
        const char* name = archive_entry_pathname(entry);
        if (!name)
            return unzipError(QStringLiteral("an entry has a name that cannot be read."));
        const QString entryName = QString::fromUtf8(name);
        const std::optional<QStringList> parts = relativeParts(entryName);
        if (!parts)
            return unzipError(QStringLiteral("%1 would be written outside the destination.").arg(entryName));
        if (parts->isEmpty())
            continue;
        const QString relative = parts->join(u'/');
        const mode_t type = archive_entry_filetype(entry);
        if (archive_entry_hardlink(entry) || (type != AE_IFREG && type != AE_IFDIR && type != AE_IFLNK))
            return unzipError(QStringLiteral("%1 is not a file, folder or symbolic link.").arg(entryName));
        if (type == AE_IFLNK) {
            const char* target = archive_entry_symlink(entry);
            if (!target || !linkStaysInside(relative, QString::fromUtf8(target)))
                return unzipError(QStringLiteral("%1 links outside the destination.").arg(entryName));
        }
        if (type != AE_IFDIR) {
            if (written.contains(relative))
                return unzipError(QStringLiteral("%1 appears twice.").arg(entryName));
            written.insert(relative);
        }

        archive_entry_copy_pathname(entry, (root + u'/' + relative).toUtf8().constData());
        if (archive_write_header(out.get(), entry) < ARCHIVE_WARN)
            return libraryError(out.get());
        if (type == AE_IFREG) {
            auto hash = copyData(in.get(), out.get());
            if (!hash)
                return hash.error();
            if (hash.value())
                hashes.insert(relative, *hash.value());
        }
        if (archive_write_finish_entry(out.get()) < ARCHIVE_WARN)
            return libraryError(out.get());
    }
    if (archive_write_close(out.get()) < ARCHIVE_WARN)
        return libraryError(out.get());
    return hashes;
}
