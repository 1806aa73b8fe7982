/*
 * Reads a zip from memory with libarchive into a list of names and a map of regular files, and
 * checks signatures by running the minisign program on temporary copies. Reading stops at the
 * first problem and leaves `valid` false, so callers must test that flag before they use the
 * entries.
 */
#include "ZipContents.h"

#include <QFile>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>

#include <archive.h>
#include <archive_entry.h>

ZipContents ZipContents::read(const QByteArray& archive) {
    ZipContents contents;
    struct archive* reader = archive_read_new();
    archive_read_support_format_zip(reader);
    // libarchive reads straight from this buffer without copying it, so `archive` must stay
    // unchanged until the reader is freed.
    if (archive_read_open_memory(reader, archive.constData(), static_cast<size_t>(archive.size())) != ARCHIVE_OK) {
        archive_read_free(reader);
        return contents;
    }
    archive_entry* entry = nullptr;
    int status = ARCHIVE_OK;
    while ((status = archive_read_next_header(reader, &entry)) == ARCHIVE_OK) {
        const char* name = archive_entry_pathname_utf8(entry);
        // The UTF-8 name is null when libarchive cannot convert the stored one, and the raw name
        // is used instead.
        const QString path = QString::fromUtf8(name ? name : archive_entry_pathname(entry));
        // Names are recorded before the type filter, so folders and links also count in
        // topLevel().
        contents.names.append(path);
        if (archive_entry_filetype(entry) != AE_IFREG)
            continue;
        File file;
        file.mode = static_cast<int>(archive_entry_perm(entry));
        char buffer[65536];
        la_ssize_t read = 0;
        // Data arrives in pieces of at most 64 KiB. Zero ends the entry and a negative count is an
        // error.
        while ((read = archive_read_data(reader, buffer, sizeof buffer)) > 0)
            file.data.append(buffer, static_cast<qsizetype>(read));
        if (read < 0) {
            archive_read_free(reader);
            return contents;
        }
        // A repeated path replaces the earlier file here, while `names` keeps both.
        contents.files.insert(path, file);
    }
    // The loop ends on any status but ARCHIVE_OK, so only a clean end of archive counts as valid,
    // not a warning or an error.
    contents.valid = status == ARCHIVE_EOF;
    archive_read_free(reader);
    return contents;
}

QStringList ZipContents::topLevel() const {
    QSet<QString> roots;
    // The first section of "Focus Flow.app/Contents/Info.plist" is "Focus Flow.app", and the set
    // folds all entries below it into one.
    for (const QString& name : names)
        roots.insert(name.section(QLatin1Char('/'), 0, 0));
    QStringList sorted(roots.begin(), roots.end());
    sorted.sort();
    return sorted;
}

bool minisignAccepts(const QByteArray& data, const QByteArray& signature, const QString& publicKey, QString* output) {
    QTemporaryDir folder;
    QFile file(folder.filePath(QStringLiteral("file")));
    QFile sig(folder.filePath(QStringLiteral("file.minisig")));
    if (!file.open(QIODevice::WriteOnly) || !sig.open(QIODevice::WriteOnly))
        return false;
    file.write(data);
    sig.write(signature);
    // Closing flushes the buffered bytes, so minisign finds both files complete on disk.
    file.close();
    sig.close();
    QProcess minisign;
    // Error text is merged into standard output, so `output` also carries the reason for a
    // refusal.
    minisign.setProcessChannelMode(QProcess::MergedChannels);
    minisign.start(QStringLiteral("minisign"), {QStringLiteral("-V"), QStringLiteral("-m"), file.fileName(),
                                                QStringLiteral("-x"), sig.fileName(), QStringLiteral("-P"), publicKey});
    minisign.waitForFinished(30000);
    if (output)
        *output = QString::fromUtf8(minisign.readAll());
    return minisign.exitStatus() == QProcess::NormalExit && minisign.exitCode() == 0;
}
