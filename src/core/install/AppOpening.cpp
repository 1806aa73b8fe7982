/*
 * Starts the program of an installed app and returns the bundle's path. The overload without a
 * launcher passes the system's one on; the other takes the program's name from Info.plist and
 * resolves links before it launches anything, so each refusal comes before a process exists.
 */
#include "AppInstall.h"
#include "AppInstaller.h"
#include "InfoPlist.h"

#include "platform/AppLauncher.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {
// CFBundleExecutable of the bundle's Info.plist, when it is a plain file name.
std::optional<QString> executableName(const QString& bundle) {
    std::optional<QString> name = InfoPlist::stringValue(bundle, "CFBundleExecutable");
    // A slash or a dot name would lead the path joined from it out of Contents/MacOS.
    if (!name || name->isEmpty() || name->contains(u'/') || *name == u"." || *name == u"..")
        return std::nullopt;
    return name;
}
} // namespace

Result<QString, AppInstallError> AppInstaller::openInstalled(const QString& appName) {
    return openInstalled(appName, AppLauncher::system());
}

Result<QString, AppInstallError> AppInstaller::openInstalled(const QString& appName, AppLauncher& launcher) {
    const QString bundleName = appName + QStringLiteral(".app");
    if (!isInstalled(appName))
        return AppInstallError::installFailed(bundleName + QStringLiteral(" is not installed."));
    const QString bundle = QDir(installRoot()).filePath(bundleName);

    // The program must be a file of the bundle itself, also when it is reached through a link.
    const std::optional<QString> name = executableName(bundle);
    const QFileInfo program(bundle + QStringLiteral("/Contents/MacOS/") + name.value_or(QString()));
    // The closing slash keeps "Foo.app2/x" from counting as part of "Foo.app".
    const QString bundleRoot = QFileInfo(bundle).canonicalFilePath() + u'/';
    if (!name || !program.isFile() || !program.canonicalFilePath().startsWith(bundleRoot))
        return AppInstallError::launchFailed(bundleName + QStringLiteral(" has no program to start."));
    // A value here is the reason the launch failed; nothing means it started.
    if (const std::optional<QString> failure = launcher.launch(program.filePath(), {}, QDir::homePath()))
        return AppInstallError::launchFailed(*failure);
    return bundle;
}
