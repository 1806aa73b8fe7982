#include "AppInstall.h"
#include "AppInstaller.h"

#include "platform/AppLauncher.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <plist/plist.h>

#include <cstdlib>
#include <memory>

namespace {
constexpr qint64 maximumInfoPlistSize = 4 * 1024 * 1024;

struct PlistFree {
    void operator()(plist_t node) const { plist_free(node); }
};

// CFBundleExecutable of the bundle's Info.plist (XML or binary), when it is a plain file name.
std::optional<QString> executableName(const QString& bundle) {
    QFile file(bundle + QStringLiteral("/Contents/Info.plist"));
    if (file.size() > maximumInfoPlistSize || !file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray data = file.readAll();
    const auto length = static_cast<uint32_t>(data.size());
    plist_t root = nullptr;
    if (plist_is_binary(data.constData(), length))
        plist_from_bin(data.constData(), length, &root);
    else
        plist_from_xml(data.constData(), length, &root);
    const std::unique_ptr<void, PlistFree> owner(root);
    if (!root || plist_get_node_type(root) != PLIST_DICT)
        return std::nullopt;
    plist_t node = plist_dict_get_item(root, "CFBundleExecutable");
    if (!node || plist_get_node_type(node) != PLIST_STRING)
        return std::nullopt;
    char* text = nullptr;
    plist_get_string_val(node, &text);
    const QString name = QString::fromUtf8(text);
    std::free(text);
    if (name.isEmpty() || name.contains(u'/') || name == u"." || name == u"..")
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
    const QString bundleRoot = QFileInfo(bundle).canonicalFilePath() + u'/';
    if (!name || !program.isFile() || !program.canonicalFilePath().startsWith(bundleRoot))
        return AppInstallError::launchFailed(bundleName + QStringLiteral(" has no program to start."));
    if (const std::optional<QString> failure = launcher.launch(program.filePath(), {}, QDir::homePath()))
        return AppInstallError::launchFailed(*failure);
    return bundle;
}
