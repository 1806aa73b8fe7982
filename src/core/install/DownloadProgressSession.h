#pragma once

#include "AppInstallError.h"
#include "Result.h"

#include <QCoro/QCoroTask>
#include <QFile>
#include <QObject>
#include <QPointer>
#include <QUrl>

#include <functional>
#include <optional>

class AppInstallCancellation;
class QNetworkAccessManager;
class QNetworkReply;

// One download of an app archive: streamed to a temporary file "quorvane-dl-<UUID>.zip" in its
// folder, never held whole in memory, with throttled progress. Lives for one download.
class DownloadProgressSession : public QObject {
    Q_OBJECT

public:
    // An absent fraction means the total size is unknown.
    using ProgressHandler = std::function<void(std::optional<double>)>;

    // The file goes to `folder`, the temporary folder when empty.
    explicit DownloadProgressSession(ProgressHandler onProgress, QString folder = {}, QObject* parent = nullptr);
    ~DownloadProgressSession() override;

    // Without an announced length, no archive is taken past this size.
    static constexpr qint64 maxUnannouncedSize = qint64(16) << 30;

    // Fetches `url` with a plain GET and returns the path of the temporary copy, which the caller
    // then owns. A body longer than its announced length, or than maxUnannouncedSize without one,
    // is cut and fails. `cancellation` aborts it (cancelled).
    QCoro::Task<Result<QString, AppInstallError>> download(QUrl url, QNetworkAccessManager* network,
                                                           AppInstallCancellation* cancellation = nullptr);

    // Progress of the transfer so far; reports the first piece, then only steps of at least one
    // percentage point, and always the end. Without a known total, every piece is reported.
    void bytesWritten(qint64 written, qint64 expected);

    // The temporary file name of a new download in `folder`.
    static QString temporaryFilePath(const QString& folder);

private:
    void writeAvailable();
    void fail(const AppInstallError& error);

    ProgressHandler m_onProgress;
    QString m_folder;
    double m_lastReported = -1.0;
    QFile m_file;
    qint64 m_written = 0;
    QPointer<QNetworkReply> m_reply;
    std::optional<AppInstallError> m_error;
};
