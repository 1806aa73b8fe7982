// Interim: the install folder readers arrive with the installed-apps branch.
#include "AppInstaller.h"

#include <QDir>
#include <QFileInfo>

QString AppInstaller::installRoot() {
    const QString configured = qEnvironmentVariable("QUORVANE_INSTALL_ROOT");
    if (!configured.isEmpty())
        return QDir::cleanPath(QDir(configured).absolutePath());
    return QDir::homePath() + QStringLiteral("/Applications/Quorvane");
}

bool AppInstaller::isInstalled(const QString& appName) {
    // A slash is refused because a name like "../x" would lead out of the install folder.
    return !appName.contains(u'/') && QFileInfo(installRoot() + u'/' + appName + QStringLiteral(".app")).isDir();
}
