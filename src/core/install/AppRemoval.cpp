#include "AppRemoval.h"

#include "AppInstaller.h"
#include "InstallSteps.h"
#include "KeptVersions.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <algorithm>

#include <sys/stat.h>
#include <unistd.h>

namespace {
// The interpreter and the script it runs, or a program with its first argument.
constexpr int kArgumentsLooked = 2;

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

bool isInside(const QString& path, const QStringList& roots) {
    return std::ranges::any_of(roots, [&path](const QString& root) { return path.startsWith(root); });
}

bool runsFrom(const QString& process, const QStringList& roots) {
    if (isInside(QFileInfo(process + QStringLiteral("/exe")).symLinkTarget(), roots))
        return true;
    QFile commandLine(process + QStringLiteral("/cmdline"));
    if (!commandLine.open(QIODevice::ReadOnly))
        return false;
    const QList<QByteArray> arguments = commandLine.read(qint64{64} * 1024).split('\0');
    for (qsizetype i = 0; i < std::min<qsizetype>(arguments.size(), kArgumentsLooked); ++i) {
        const QString argument = QFile::decodeName(arguments.at(i));
        if (argument.startsWith(u'/') &&
            (isInside(argument, roots) || isInside(QFileInfo(argument).canonicalFilePath(), roots)))
            return true;
    }
    return false;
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

QList<qint64> AppRemoval::runningProcesses(const QString& bundlePath) {
    QStringList roots{QDir::cleanPath(QFileInfo(bundlePath).absoluteFilePath()) + u'/'};
    const QString canonical = QFileInfo(bundlePath).canonicalFilePath();
    if (!canonical.isEmpty() && !roots.contains(canonical + u'/'))
        roots.append(canonical + u'/');
    const qint64 self = ::getpid();
    const uid_t user = ::getuid();
    QList<qint64> found;
    const QStringList entries = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString& entry : entries) {
        bool numeric = false;
        const qint64 pid = entry.toLongLong(&numeric);
        if (!numeric || pid == self)
            continue;
        const QString process = QStringLiteral("/proc/") + entry;
        struct stat info {};
        // Processes come and go while the folder is read: whatever cannot be read is passed over.
        if (::stat(QFile::encodeName(process).constData(), &info) != 0 || (user != 0 && info.st_uid != user))
            continue;
        if (runsFrom(process, roots))
            found.append(pid);
    }
    return found;
}

Result<AppRemoval::Removed, AppRemoval::Error> AppRemoval::moveToTrash(const QString& appName) {
    const auto bundle = installedBundle(appName);
    if (!bundle)
        return Error(Error::Kind::notInstalled, appName);
    if (!homeTrashIsReady())
        return Error(Error::Kind::trashFailed, appName,
                     QCoreApplication::translate("AppRemoval", "the Trash folder cannot be made."));
    Removed removed{appName, *bundle, {}, !runningProcesses(*bundle).isEmpty()};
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
    Removed removed{appName, *bundle, {}, !runningProcesses(*bundle).isEmpty()};
    if (!AppInstaller::removeTree(*bundle))
        return Error(Error::Kind::deleteFailed, appName);
    KeptVersions::discard(appName);
    return removed;
}
