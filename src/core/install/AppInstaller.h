#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// The install folder and the apps in it. An app is installed when the folder holds a bundle
// "<name>.app" named exactly after the app; there is no other record of installations.
namespace AppInstaller {
// $HOME/Applications/Quorvane, or QUORVANE_INSTALL_ROOT when set. It may not exist yet.
QString installRoot();

// The names of the bundles in the install folder (file names without ".app", hidden entries
// skipped, the extension matched case-sensitively), sorted by code point. Empty when the folder
// cannot be listed.
QStringList installedAppNames();

// CFBundleShortVersionString of the installed bundle, trimmed; nothing when the bundle, its
// Info.plist (XML or binary) or a non-blank text value is missing.
std::optional<QString> installedShortVersion(const QString& appName);

// A folder as texts show it: under the home folder written with "~" ("~/Applications/Quorvane").
QString displayPath(const QString& path);

// Whether "<appName>.app" exists as a folder in the install folder.
bool isInstalled(const QString& appName);
} // namespace AppInstaller
