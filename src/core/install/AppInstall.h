#pragma once

#include "AppInstallError.h"
#include "AppInstallProgress.h"
#include "Result.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <QUrl>

class QNetworkAccessManager;

// Installing an app end to end, and opening an installed one.
namespace AppInstaller {
// From the archive's address to the installed bundle: download with progress, unpack, find the
// bundle (`preferredName` first), check its signature, put it into the install folder, clear its
// download origin. Reports from "Downloading…" on. Every exit removes the working folder. Returns
// the installed bundle's path.
QCoro::Task<Result<QString, AppInstallError>> installArchive(QString slug, QString preferredName, QUrl downloadURL,
                                                             AppInstallProgressHandler progress,
                                                             QNetworkAccessManager* network = nullptr);
} // namespace AppInstaller
