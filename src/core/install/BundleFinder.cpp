#include "InstallSteps.h"

#include <QDir>
#include <QFileInfo>

namespace {
struct Search {
    QString target;
    std::optional<QString> fallback;
};

// Depth-first, in name order; a bundle is never searched inside.
std::optional<QString> searchFolder(const QString& folder, Search& search) {
    const QFileInfoList entries =
        QDir(folder).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System, QDir::Name);
    for (const QFileInfo& entry : entries) {
        if (entry.fileName().endsWith(QStringLiteral(".app")) && entry.suffix() == u"app") {
            if (entry.fileName().compare(search.target, Qt::CaseInsensitive) == 0)
                return entry.filePath();
            if (!search.fallback)
                search.fallback = entry.filePath();
            continue;
        }
        if (entry.isDir() && !entry.isSymLink()) {
            if (auto found = searchFolder(entry.filePath(), search))
                return found;
        }
    }
    return std::nullopt;
}
} // namespace

std::optional<QString> AppInstaller::findAppBundle(const QString& root, const QString& preferredName) {
    Search search{preferredName + QStringLiteral(".app"), std::nullopt};
    if (auto found = searchFolder(root, search))
        return found;
    return search.fallback;
}
