#include "InstallSteps.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QSet>

#include <algorithm>

namespace {
// One entry of a folder: its name, its path, and whether the search may look inside it.
struct Child {
    QString name;
    QString path;
    bool isFolder = false;
};

struct Search {
    QString target;
    std::optional<QString> fallback;
};

// Depth-first, in name order, hidden entries skipped; a bundle is never searched inside. The same
// walk serves a folder on disk and the entry list of an archive.
template <typename ListFolder>
std::optional<QString> searchFolder(const QString& folder, Search& search, const ListFolder& list) {
    for (const Child& entry : list(folder)) {
        if (entry.name.endsWith(QStringLiteral(".app")) && entry.name.size() > 4) {
            if (entry.name.compare(search.target, Qt::CaseInsensitive) == 0)
                return entry.path;
            if (!search.fallback)
                search.fallback = entry.path;
            continue;
        }
        if (entry.isFolder) {
            if (auto found = searchFolder(entry.path, search, list))
                return found;
        }
    }
    return std::nullopt;
}

template <typename ListFolder>
std::optional<QString> search(const QString& root, const QString& preferredName, const ListFolder& list) {
    Search search{preferredName + QStringLiteral(".app"), std::nullopt};
    if (auto found = searchFolder(root, search, list))
        return found;
    return search.fallback;
}
} // namespace

std::optional<QString> AppInstaller::findAppBundle(const QString& root, const QString& preferredName) {
    return search(root, preferredName, [](const QString& folder) {
        QList<Child> children;
        // Without QDir::Hidden, hidden entries are left out.
        const QFileInfoList entries =
            QDir(folder).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System, QDir::Name);
        for (const QFileInfo& entry : entries)
            children.append({entry.fileName(), entry.filePath(), entry.isDir() && !entry.isSymLink()});
        return children;
    });
}

std::optional<QString> AppInstaller::findAppBundle(const QStringList& entryPaths, const QString& preferredName) {
    // The folders of the list: every path that another one continues, and each of its children.
    QHash<QString, QSet<QString>> children;
    for (const QString& path : entryPaths) {
        QString parent;
        for (const QString& part : path.split(u'/', Qt::SkipEmptyParts)) {
            children[parent].insert(part);
            parent = parent.isEmpty() ? part : parent + u'/' + part;
        }
    }
    return search(QString(), preferredName, [&children](const QString& folder) {
        QList<Child> list;
        const QSet<QString> names = children.value(folder);
        for (const QString& name : names) {
            if (name.startsWith(u'.'))
                continue;
            const QString path = folder.isEmpty() ? name : folder + u'/' + name;
            list.append({name, path, children.contains(path)});
        }
        // As QDir::Name orders a listing: case-sensitive, by UTF-16 code unit.
        std::sort(list.begin(), list.end(), [](const Child& a, const Child& b) { return a.name.compare(b.name) < 0; });
        return list;
    });
}
