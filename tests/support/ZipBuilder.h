#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

// Writes a real zip archive with whatever entries a test needs, including ones no archiver would
// produce ("../x", absolute names, links that point out).
class ZipBuilder {
public:
    ZipBuilder& addFile(const QString& name, const QByteArray& data, int mode = 0644);
    ZipBuilder& addDirectory(const QString& name, int mode = 0755);
    ZipBuilder& addSymlink(const QString& name, const QString& target);
    // Everything under `folder` (files, folders, links), named `prefix` + "/" + its relative path.
    ZipBuilder& addTree(const QString& folder, const QString& prefix);
    // Changes the mode of every entry added so far under that name (special bits included).
    ZipBuilder& setMode(const QString& name, int mode);

    bool write(const QString& path) const;

private:
    enum class Type { file, directory, symlink };
    struct Entry {
        Type type;
        QString name;
        QByteArray data; // the file's bytes or the link's target
        int mode;
    };
    QList<Entry> m_entries;
};
