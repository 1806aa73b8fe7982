/*
 * Writes zip entries one after another to a file through a libarchive handle. Call open() first,
 * then add files or streams, then close(). Each file passes through the same steps: missing parent
 * folders, header, data. A failing step returns false and leaves its message in the shared error
 * string.
 */
#include "ZipWriter.h"

#include <archive.h>
#include <archive_entry.h>

#include <memory>

namespace {
// A fixed time for every entry keeps rebuilt archives byte-identical.
constexpr time_t kEntryTime = 1767225600; // 2026-01-01T00:00:00Z
} // namespace

// Only has work when close() was not called. Freeing also finishes the archive, but the result is
// lost here, so call close() to learn of late write errors.
ZipWriter::~ZipWriter() {
    if (m_archive)
        archive_write_free(m_archive);
}

// Returns false so callers can write `|| fail()`. Call it before the handle is freed, because
// libarchive owns the message.
bool ZipWriter::fail() {
    m_error = m_archive ? QString::fromUtf8(archive_error_string(m_archive)) : QStringLiteral("zip not open");
    return false;
}

bool ZipWriter::open(const QString& path, bool store) {
    m_archive = archive_write_new();
    if (archive_write_set_format_zip(m_archive) != ARCHIVE_OK)
        return fail();
    // The option addresses the zip format, so the format must already be set; both must precede
    // opening the file.
    if (store && archive_write_set_format_option(m_archive, "zip", "compression", "store") != ARCHIVE_OK)
        return fail();
    if (archive_write_open_filename(m_archive, path.toLocal8Bit().constData()) != ARCHIVE_OK)
        return fail();
    return true;
}

bool ZipWriter::writeHeader(const QString& path, unsigned int type, int mode, qint64 size) {
    std::unique_ptr<archive_entry, decltype(&archive_entry_free)> entry(archive_entry_new(), archive_entry_free);
    archive_entry_set_pathname_utf8(entry.get(), path.toUtf8().constData());
    archive_entry_set_filetype(entry.get(), type);
    archive_entry_set_perm(entry.get(), static_cast<mode_t>(mode));
    archive_entry_set_size(entry.get(), size);
    archive_entry_set_mtime(entry.get(), kEntryTime, 0);
    // Anything but ARCHIVE_OK counts as failure, warnings included.
    return archive_write_header(m_archive, entry.get()) == ARCHIVE_OK || fail();
}

bool ZipWriter::addDirectories(const QString& filePath) {
    const QStringList parts = filePath.split(QLatin1Char('/'));
    QString folder;
    // Stops before the last part, the file name: "a/b/c.txt" yields "a/" and "a/b/", and "c.txt"
    // yields nothing.
    for (qsizetype i = 0; i + 1 < parts.size(); ++i) {
        folder += parts.at(i) + QLatin1Char('/');
        // A ".." part gets no entry but stays in the prefix: "../x/y.txt" yields only "../x/".
        if (parts.at(i) == u".." || m_directories.contains(folder))
            continue;
        m_directories.insert(folder);
        if (!writeHeader(folder, AE_IFDIR, 0755, 0))
            return false;
    }
    return true;
}

bool ZipWriter::addFile(const QString& path, const QByteArray& data, int mode) {
    if (!addDirectories(path) || !writeHeader(path, AE_IFREG, mode, data.size()))
        return false;
    if (!data.isEmpty() && archive_write_data(m_archive, data.constData(), static_cast<size_t>(data.size())) < 0)
        return fail();
    return true;
}

// The header goes out before the data, so `size` must equal the total that `produce` will write.
// The sink refers to a local variable and must not be used after `produce` returns.
bool ZipWriter::addStream(const QString& path, qint64 size, int mode,
                          const std::function<void(const std::function<void(const char*, qsizetype)>&)>& produce) {
    if (!addDirectories(path) || !writeHeader(path, AE_IFREG, mode, size))
        return false;
    bool ok = true;
    produce([this, &ok](const char* data, qsizetype length) {
        // After the first failure later pieces are dropped, while `produce` still runs to its end.
        if (ok && archive_write_data(m_archive, data, static_cast<size_t>(length)) < 0)
            ok = fail();
    });
    return ok;
}

bool ZipWriter::close() {
    if (!m_archive)
        return false;
    // The error is read before the handle is freed. Clearing the pointer afterwards keeps the
    // destructor from freeing it twice.
    const bool closed = archive_write_close(m_archive) == ARCHIVE_OK || fail();
    archive_write_free(m_archive);
    m_archive = nullptr;
    return closed;
}
