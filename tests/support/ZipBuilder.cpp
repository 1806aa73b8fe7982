/*
 * Collects entries in memory and writes them with libarchive in the order they were added. The
 * adding methods and setMode() return the builder for chaining, and names are kept exactly as
 * given, without normalising or merging duplicates. The archive file is touched only in write(),
 * which leaves the entries as they are, so a builder can be extended and written again.
 */
#include "ZipBuilder.h"

#include <QFile>

#include <archive.h>
#include <archive_entry.h>

#include <filesystem>

namespace fs = std::filesystem;

ZipBuilder& ZipBuilder::addFile(const QString& name, const QByteArray& data, int mode) {
    m_entries.append({Type::file, name, data, mode});
    return *this;
}

ZipBuilder& ZipBuilder::addDirectory(const QString& name, int mode) {
    m_entries.append({Type::directory, name, {}, mode});
    return *this;
}

// The target travels in the data field, and write() stores it as the link's target instead of as
// contents.
ZipBuilder& ZipBuilder::addSymlink(const QString& name, const QString& target) {
    m_entries.append({Type::symlink, name, target.toUtf8(), 0777});
    return *this;
}

// The prefix itself becomes the first directory entry. With prefix "A.app", the file
// Contents/Info.plist under the folder is named "A.app/Contents/Info.plist". Masking with 0777
// drops setuid, setgid and sticky bits; setMode() can put them in afterwards.
ZipBuilder& ZipBuilder::addTree(const QString& folder, const QString& prefix) {
    const fs::path root = folder.toStdString();
    addDirectory(prefix, static_cast<int>(fs::status(root).permissions()) & 0777);
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        const QString name =
            prefix + u'/' + QString::fromStdString(entry.path().lexically_relative(root).generic_string());
        // Not following links keeps a link to a folder a link entry; the iterator doesn't descend
        // into it either.
        const fs::file_status status = entry.symlink_status();
        const int mode = static_cast<int>(status.permissions()) & 0777;
        if (fs::is_symlink(status)) {
            addSymlink(name, QString::fromStdString(fs::read_symlink(entry.path()).string()));
        } else if (fs::is_directory(status)) {
            addDirectory(name, mode);
        } else {
            QFile file(QString::fromStdString(entry.path().string()));
            file.open(QIODevice::ReadOnly);
            addFile(name, file.readAll(), mode);
        }
    }
    return *this;
}

// Duplicates of the name all change; a name without an entry changes nothing.
ZipBuilder& ZipBuilder::setMode(const QString& name, int mode) {
    for (Entry& entry : m_entries) {
        if (entry.name == name)
            entry.mode = mode;
    }
    return *this;
}

// Stops at the first entry that fails. Success needs ARCHIVE_OK from each step, so a libarchive
// warning counts as failure too.
bool ZipBuilder::write(const QString& path) const {
    archive* zip = archive_write_new();
    archive_write_set_format_zip(zip);
    bool ok = archive_write_open_filename(zip, QFile::encodeName(path).constData()) == ARCHIVE_OK;
    for (const Entry& item : m_entries) {
        if (!ok)
            break;
        archive_entry* entry = archive_entry_new();
        archive_entry_set_pathname_utf8(entry, item.name.toUtf8().constData());
        switch (item.type) {
        case Type::file:
            archive_entry_set_filetype(entry, AE_IFREG);
            // The size has to be known before the header is written, since libarchive limits an
            // entry's data to it.
            archive_entry_set_size(entry, item.data.size());
            break;
        case Type::directory:
            archive_entry_set_filetype(entry, AE_IFDIR);
            break;
        case Type::symlink:
            archive_entry_set_filetype(entry, AE_IFLNK);
            archive_entry_set_symlink_utf8(entry, item.data.constData());
            break;
        }
        // Sets the permission bits, special ones included, and leaves the file type chosen above
        // alone.
        archive_entry_set_perm(entry, static_cast<mode_t>(item.mode));
        ok = archive_write_header(zip, entry) == ARCHIVE_OK;
        if (ok && item.type == Type::file && !item.data.isEmpty())
            ok = archive_write_data(zip, item.data.constData(), static_cast<size_t>(item.data.size())) ==
                 item.data.size();
        archive_entry_free(entry);
    }
    // Closing finishes the archive and can itself fail. It stands left of && so that it runs even
    // when an entry has failed, while the earlier failure still decides the result.
    ok = archive_write_close(zip) == ARCHIVE_OK && ok;
    archive_write_free(zip);
    return ok;
}
