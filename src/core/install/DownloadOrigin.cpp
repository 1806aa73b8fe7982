/*
 * Removes the extended attributes that record a download's source from a bundle and everything in
 * it.
 */
#include "InstallSteps.h"

#include <sys/xattr.h>

namespace fs = std::filesystem;

void AppInstaller::stripDownloadOrigin(const QString& bundlePath) {
    static constexpr const char* originAttributes[] = {"user.xdg.origin.url", "user.xdg.referrer.url"};
    const auto strip = [](const fs::path& path) {
        for (const char* attribute : originAttributes)
            ::lremovexattr(path.c_str(), attribute);
    };
    const fs::path bundle = bundlePath.toStdString();
    // The iterator does not yield its starting folder. Links lose their own attributes, not their
    // targets'.
    strip(bundle);
    std::error_code error;
    fs::recursive_directory_iterator it(bundle, fs::directory_options::none, error);
    for (; !error && it != fs::recursive_directory_iterator(); it.increment(error))
        strip(it->path());
}
