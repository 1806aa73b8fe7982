#include "AppInstaller.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <plist/plist.h>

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

// Info.plist files are small; anything far larger is not one.
constexpr qint64 maximumInfoPlistSize = 4 * 1024 * 1024;

struct PlistDeleter {
    void operator()(plist_t node) const { plist_free(node); }
};
using PlistPointer = std::unique_ptr<void, PlistDeleter>;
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
    QFile file(bundlePath(appName) + QStringLiteral("/Contents/Info.plist"));
    if (!file.open(QIODevice::ReadOnly) || file.size() > maximumInfoPlistSize)
        return std::nullopt;
    const QByteArray bytes = file.readAll();
    if (bytes.isEmpty())
        return std::nullopt;

    plist_t root = nullptr;
    plist_from_memory(bytes.constData(), static_cast<uint32_t>(bytes.size()), &root);
    const PlistPointer owner(root);
    if (!root || plist_get_node_type(root) != PLIST_DICT)
        return std::nullopt;
    plist_t value = plist_dict_get_item(root, "CFBundleShortVersionString");
    if (!value || plist_get_node_type(value) != PLIST_STRING)
        return std::nullopt;
    char* text = nullptr;
    plist_get_string_val(value, &text);
    if (!text)
        return std::nullopt;
    const QString version = QString::fromUtf8(text).trimmed();
    std::free(text);
    if (version.isEmpty())
        return std::nullopt;
    return version;
}

bool AppInstaller::isInstalled(const QString& appName) {
    return isPlainName(appName) && QFileInfo(bundlePath(appName)).isDir();
}
