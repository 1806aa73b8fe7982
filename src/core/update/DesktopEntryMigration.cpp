/*
 * Removes an outdated desktop entry from the client's tree and points the user's associations at
 * the current one. retireOldEntry drives it: it requires the current entry, deletes the old one,
 * and rewrites the lists only when the old name is found in no data folder. Once the old name is
 * gone from the tree and the lists, another run changes nothing.
 */
#include "DesktopEntryMigration.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSaveFile>
#include <QStandardPaths>

namespace DesktopEntryMigration {
namespace {
// The entry an earlier install left, recognised by the link scheme it registers.
bool isOurOldEntry(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    while (!file.atEnd()) {
        // The whole trimmed line must match, so an entry that registers further types on that line
        // is not taken for ours.
        if (file.readLine().trimmed() == "MimeType=x-scheme-handler/quorvane;")
            return true;
    }
    return false;
}

bool rewrite(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray before = file.readAll();
    file.close();
    const QByteArray after = renameInAssociations(before);
    // An unchanged list is not written again and does not count as a change.
    if (after == before)
        return false;
    // In one step, keeping the list's permissions; a symbolic link's target is what changes.
    QSaveFile saved(QFileInfo(path).canonicalFilePath());
    // Until commit succeeds the old list stays in place, so a failed write loses nothing.
    return saved.open(QIODevice::WriteOnly) && saved.write(after) == after.size() && saved.commit();
}
} // namespace

QByteArray renameInAssociations(const QByteArray& list) {
    const QByteArray oldEntry = kOldEntry.toUtf8();
    const QByteArray entry = kEntry.toUtf8();
    QList<QByteArray> lines = list.split('\n');
    for (QByteArray& line : lines) {
        const qsizetype equals = line.indexOf('=');
        const QByteArray trimmed = line.trimmed();
        if (equals < 0 || trimmed.startsWith('#') || trimmed.startsWith('['))
            continue;
        // A closing ';' yields an empty last id, which is dropped below and written back by the
        // final ';'.
        const QList<QByteArray> ids = line.mid(equals + 1).split(';');
        if (!ids.contains(oldEntry))
            continue;
        // "quorvane.desktop;other.desktop;com.quorvane.Quorvane.desktop;" becomes
        // "com.quorvane.Quorvane.desktop;other.desktop;": the order is kept and the first mention
        // wins.
        QList<QByteArray> renamed;
        for (const QByteArray& id : ids) {
            const QByteArray name = id == oldEntry ? entry : id;
            if (!name.isEmpty() && !renamed.contains(name))
                renamed.append(name);
        }
        line = line.left(equals + 1) + renamed.join(';') + ';';
    }
    return lines.join('\n');
}

QStringList userAssociationLists() {
    const QString config = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    QStringList lists{config + QStringLiteral("/mimeapps.list")};
    for (const QString& name : QDir(config).entryList({QStringLiteral("*-mimeapps.list")}, QDir::Files))
        lists.append(config + u'/' + name);
    lists.append(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
                 QStringLiteral("/applications/mimeapps.list"));
    return lists;
}

bool retireOldEntry(const ClientTree& tree, const QStringList& associationLists) {
    const QString applications = tree.prefix + QStringLiteral("/share/applications");
    // Without the current entry, removing the old one would leave this tree with no menu entry for
    // the client.
    if (!QFileInfo(applications + u'/' + kEntry).isFile())
        return false;
    bool changed = false;
    const QString oldEntry = applications + u'/' + kOldEntry;
    if (QFileInfo::exists(oldEntry) && isOurOldEntry(oldEntry) && QFile::remove(oldEntry)) {
        changed = true;
        // The folder's cache of handlers forgets the old entry too.
        const QString updater = QStandardPaths::findExecutable(QStringLiteral("update-desktop-database"));
        if (!updater.isEmpty())
            QProcess::startDetached(updater, {QStringLiteral("-q"), applications});
    }
    // An entry of that name elsewhere (another install) still answers to the associations.
    if (!QStandardPaths::locate(QStandardPaths::GenericDataLocation, QStringLiteral("applications/") + kOldEntry)
             .isEmpty())
        return changed;
    // Reached even when no entry was removed above, so associations left over from an earlier run
    // are still moved.
    for (const QString& list : associationLists) {
        if (QFileInfo(list).isFile() && rewrite(list))
            changed = true;
    }
    return changed;
}
} // namespace DesktopEntryMigration
