#include "AppRemoval.h"

#include "AppInstaller.h"
#include "InstallSteps.h"
#include "KeptVersions.h"

#include "platform/RunningPrograms.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <algorithm>

#include <sys/stat.h>

namespace {
// The bundle's path, when the name is one bundle of the install folder.
std::optional<QString> installedBundle(const QString& appName) {
    if (!AppInstaller::isInstalled(appName))
        return std::nullopt;
    return QDir(AppInstaller::installRoot()).filePath(appName + QStringLiteral(".app"));
}

// The trash of the home folder's file system ($XDG_DATA_HOME/Trash), made when missing, private to
// the user. Made here first because QFile::moveToTrash, when it cannot set a trash up, moves the
// file into "files" of the working folder and reports success.
bool homeTrashIsReady() {
    const QString trash =
        QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/Trash");
    if (!QDir().mkpath(QFileInfo(trash).path()))
        return false;
    const QStringList folders{trash, trash + QStringLiteral("/files"), trash + QStringLiteral("/info")};
    return std::ranges::all_of(folders, [](const QString& folder) {
        ::mkdir(QFile::encodeName(folder).constData(), 0700);
        return QFileInfo(folder).isDir();
    });
}
} // namespace

QString AppRemoval::Error::message() const {
    switch (m_kind) {
    case Kind::notInstalled:
        return QCoreApplication::translate("AppRemoval", "%1 is not installed.").arg(m_appName);
    case Kind::trashFailed:
        return QCoreApplication::translate("AppRemoval", "Could not move %1 to the Trash: %2").arg(m_appName, m_detail);
    case Kind::deleteFailed:
        return QCoreApplication::translate("AppRemoval", "Could not delete %1.").arg(m_appName);
    }
    return {};
}

QString AppRemoval::Removed::message() const {
    QString text = trashPath.isEmpty()
                       ? QCoreApplication::translate("AppRemoval", "Deleted %1.").arg(appName)
                       : QCoreApplication::translate("AppRemoval", "Moved %1 to the Trash.").arg(appName);
    if (wasRunning)
        text += u' ' + QCoreApplication::translate("AppRemoval", "It keeps running until you quit it.");
    return text;
}

Result<AppRemoval::Removed, AppRemoval::Error> AppRemoval::moveToTrash(const QString& appName) {
    const auto bundle = installedBundle(appName);
    if (!bundle)
        return Error(Error::Kind::notInstalled, appName);
    if (!homeTrashIsReady())
        return Error(Error::Kind::trashFailed, appName,
                     QCoreApplication::translate("AppRemoval", "the Trash folder cannot be made."));
    Removed removed{appName, *bundle, {}, RunningPrograms::anyRunsFrom(*bundle)};
    QFile file(*bundle);
    if (!file.moveToTrash())
        return Error(Error::Kind::trashFailed, appName, file.errorString());
    if (QFileInfo(file.fileName()).isRelative()) {
        // Not a trash after all: back where it was.
        QFile::rename(file.fileName(), *bundle);
        return Error(Error::Kind::trashFailed, appName,
                     QCoreApplication::translate("AppRemoval", "the Trash folder cannot be made."));
    }
    removed.trashPath = file.fileName();
    // Nothing to go back to once the app has gone.
    KeptVersions::discard(appName);
    return removed;
}

Result<AppRemoval::Removed, AppRemoval::Error> AppRemoval::deletePermanently(const QString& appName) {
    const auto bundle = installedBundle(appName);
    if (!bundle)
        return Error(Error::Kind::notInstalled, appName);
    Removed removed{appName, *bundle, {}, RunningPrograms::anyRunsFrom(*bundle)};
    if (!AppInstaller::removeTree(*bundle))
        return Error(Error::Kind::deleteFailed, appName);
    KeptVersions::discard(appName);
    return removed;
}
