#include "AppInstallCancellation.h"
#include "DownloadProgressSession.h"
#include "InstallSteps.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

QCoro::Task<Result<QString, AppInstallError>>
AppInstaller::downloadFile(QUrl source, QString destination, DownloadProgressHandler onProgress,
                           QNetworkAccessManager& network, Clock& clock, DownloadResume::PauseHook pauses,
                           AppInstallCancellation* cancellation, DownloadSpaceCheck spaceCheck) {
    // Beside its destination: in an installation's working folder, whose lock keeps the sweep of
    // other clients away from the file from its first byte to its move.
    DownloadProgressSession session(onProgress, QFileInfo(destination).absolutePath(), clock, std::move(pauses));
    session.setSpaceCheck(std::move(spaceCheck));
    Result<QString, AppInstallError> downloaded = co_await session.download(source, &network, cancellation);
    if (!downloaded)
        co_return downloaded.error();
    QFile temporary(downloaded.value());
    // Removed or moved below: from then on it is the caller's.
    InstallLeftovers::remove(downloaded.value());
    if (QFileInfo::exists(destination) && !QFile::remove(destination)) {
        temporary.remove();
        co_return AppInstallError::installFailed(
            QCoreApplication::translate("AppInstaller", "Could not replace %1.").arg(destination));
    }
    if (!temporary.rename(destination)) {
        const QString reason = temporary.errorString();
        // Nothing else will ever read it.
        temporary.remove();
        co_return AppInstallError::installFailed(reason);
    }
    onProgress(1.0);
    co_return destination;
}
