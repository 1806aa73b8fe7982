#include "InfoPlist.h"
#include "InstallSteps.h"

#include "BuildVersion.h"

#include <QFileInfo>

namespace {
std::optional<QString> shortVersion(const QString& bundle) {
    const std::optional<QString> text = InfoPlist::stringValue(bundle, "CFBundleShortVersionString");
    if (!text || text->trimmed().isEmpty())
        return std::nullopt;
    return text->trimmed();
}
} // namespace

bool AppInstaller::keepsOrRaisesVersion(const QString& bundle, const QString& installed,
                                        const std::optional<QString>& offeredVersion) {
    if (!QFileInfo(installed).isDir())
        return true;
    const std::optional<QString> previous = shortVersion(installed);
    if (!previous)
        return true;
    const std::optional<QString> next = shortVersion(bundle);
    // A signed bundle proves who made it, not which release it is: an older one could bring back
    // what a later release fixed. Without a version of its own it cannot show that it is not older.
    if (next && BuildVersion::compare(*next, *previous) >= 0)
        return true;
    return next && offeredVersion && BuildVersion::compare(*next, offeredVersion->trimmed()) == 0;
}
