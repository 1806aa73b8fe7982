#include "AppInstaller.h"
#include "InfoPlist.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cstdlib>
#include <memory>

namespace {
const QLatin1StringView bundleSuffix(".app");

// An app name becomes one file name in the install folder and nothing else: names from the shelf
// document must not reach outside it.
bool isPlainName(const QString& appName) {
    return !appName.isEmpty() && appName != u"." && appName != u".." && !appName.contains(u'/') &&
           !appName.contains(QChar(u'\0'));
}

QString bundlePath(const QString& appName) {
    return AppInstaller::installRoot() + u'/' + appName + bundleSuffix;
}
} // namespace

QString AppInstaller::installRoot() {
    const QString configured = qEnvironmentVariable("QUORVANE_INSTALL_ROOT");
    if (!configured.isEmpty())
        return QDir::cleanPath(QDir(configured).absolutePath());
    return QDir::homePath() + QStringLiteral("/Applications/Quorvane");
}

QStringList AppInstaller::installedAppNames() {
    // Without QDir::Hidden the listing skips hidden entries; a missing folder lists nothing.
    const QStringList entries =
        QDir(installRoot()).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot, QDir::NoSort);
    QStringList names;
    for (const QString& entry : entries) {
        if (entry.size() > bundleSuffix.size() && entry.endsWith(bundleSuffix, Qt::CaseSensitive))
            names.append(entry.chopped(bundleSuffix.size()));
    }
    // By code point, so that names outside the basic plane sort as their characters do.
    std::sort(names.begin(), names.end(), [](const QString& a, const QString& b) { return a.toUcs4() < b.toUcs4(); });
    return names;
}

std::optional<QString> AppInstaller::installedShortVersion(const QString& appName) {
    if (!isPlainName(appName))
        return std::nullopt;
    const std::optional<QString> text = InfoPlist::stringValue(bundlePath(appName), "CFBundleShortVersionString");
    if (!text)
        return std::nullopt;
    const QString version = text->trimmed();
    if (version.isEmpty())
        return std::nullopt;
    return version;
}

bool AppInstaller::isInstalled(const QString& appName) {
    return isPlainName(appName) && QFileInfo(bundlePath(appName)).isDir();
}

QString AppInstaller::displayPath(const QString& path) {
    QString clean = QDir::cleanPath(path);
    const QString home = QDir::cleanPath(QDir::homePath());
    if (clean == home)
        return QStringLiteral("~");
    if (home != QStringLiteral("/") && clean.startsWith(home + u'/'))
        return u'~' + clean.mid(home.size());
    return clean;
}
