/*
 * Works out from a program's path which installed tree it runs from, then decides from the package
 * manager's file list and from write permission who may update that tree.
 */
#include "ClientTree.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <unistd.h>

std::optional<ClientTree> ClientTree::around(const QString& executablePath) {
    // Resolving links first lets a start through bin/quorvane reach lib/quorvane/quorvane. A path
    // that does not exist resolves to an empty one and fails the name check below.
    const QFileInfo program(QFileInfo(executablePath).canonicalFilePath());
    const QDir appFolder = program.dir();
    if (program.fileName() != u"quorvane" || appFolder.dirName() != u"quorvane")
        return std::nullopt;
    QDir lib = appFolder;
    if (!lib.cdUp() || lib.dirName() != u"lib" || !lib.cdUp())
        return std::nullopt;
    // For /usr/lib/quorvane/quorvane the two steps up pass lib and stop at /usr, the prefix.
    return ClientTree{lib.absolutePath()};
}

ClientTree::Ownership ClientTree::ownership(const QString& packageListFolder) const {
    QFile list(packageListFolder + QStringLiteral("/quorvane.list"));
    if (list.open(QIODevice::ReadOnly)) {
        const QByteArray program = QFile::encodeName(executable());
        while (!list.atEnd()) {
            if (list.readLine().trimmed() == program)
                return Ownership::system;
        }
    }
    const auto writable = [](const QString& path) { return ::access(QFile::encodeName(path).constData(), W_OK) == 0; };
    if (!writable(prefix + QStringLiteral("/lib")) || !writable(appFolder()))
        return Ownership::system;
    return Ownership::user;
}
