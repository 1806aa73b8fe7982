#include "DownloadProgressSession.h"

#include "AppInstallCancellation.h"

#include <QCoro/QCoroSignal>
#include <QDir>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QUuid>

#include <sys/file.h>

#include <algorithm>

namespace {
// Bounds what the network layer buffers ahead of the disk.
constexpr qint64 readBufferSize = 1024 * 1024;
constexpr int transferTimeoutMs = 60 * 1000;

bool isSuccess(int status) {
    return status >= 200 && status <= 299;
}

int httpStatus(const QNetworkReply* reply) {
    return reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
}

AppInstallError statusError(int status) {
    return AppInstallError::installFailed(QStringLiteral("Download HTTP ") + QString::number(status));
}
} // namespace

DownloadProgressSession::DownloadProgressSession(ProgressHandler onProgress, QString folder, QObject* parent)
    : QObject(parent)
    , m_onProgress(std::move(onProgress))
    , m_folder(folder.isEmpty() ? QDir::tempPath() : std::move(folder)) {}

// The session lives in the frame of the coroutine that awaits download(), so it never goes while a
// reply is running; only an unfinished file is left to clean up.
DownloadProgressSession::~DownloadProgressSession() {
    if (m_file.isOpen()) {
        m_file.remove();
        InstallLeftovers::remove(m_file.fileName());
    }
}

QString DownloadProgressSession::temporaryFilePath(const QString& folder) {
    return QDir(folder).filePath(QStringLiteral("quorvane-dl-") +
                                 QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper() + QStringLiteral(".zip"));
}

void DownloadProgressSession::bytesWritten(qint64 written, qint64 expected) {
    if (expected < 1) {
        m_onProgress(std::nullopt);
        return;
    }
    const double fraction = std::min(static_cast<double>(written) / static_cast<double>(expected), 1.0);
    if (fraction >= 1.0 || fraction - m_lastReported >= 0.01) {
        m_lastReported = fraction;
        m_onProgress(fraction);
    }
}

void DownloadProgressSession::fail(const AppInstallError& error) {
    if (!m_error)
        m_error = error;
    // Queued: aborting finishes the reply at once, which would resume the waiting coroutine inside
    // this call.
    if (m_reply)
        QMetaObject::invokeMethod(m_reply.data(), &QNetworkReply::abort, Qt::QueuedConnection);
}

void DownloadProgressSession::writeAvailable() {
    if (!m_reply || m_error)
        return;
    // An error page is not the archive: keep nothing of it.
    const int status = httpStatus(m_reply);
    if (status != 0 && !isSuccess(status)) {
        m_reply->skip(m_reply->bytesAvailable());
        return;
    }
    // The announced length, else the bound: what lies beyond is never written.
    const QVariant announced = m_reply->header(QNetworkRequest::ContentLengthHeader);
    const qint64 limit = announced.isValid() ? announced.toLongLong() : maxUnannouncedSize;
    while (m_reply->bytesAvailable() > 0) {
        const QByteArray piece = m_reply->read(readBufferSize);
        m_written += piece.size();
        if (m_written > limit) {
            fail(AppInstallError::installFailed(announced.isValid() ? QStringLiteral("Download longer than announced")
                                                                    : QStringLiteral("Download larger than 16 GiB")));
            return;
        }
        if (m_file.write(piece) != piece.size()) {
            fail(AppInstallError::installFailed(m_file.errorString()));
            return;
        }
    }
}

QCoro::Task<Result<QString, AppInstallError>>
DownloadProgressSession::download(QUrl url, QNetworkAccessManager* network, AppInstallCancellation* cancellation) {
    if (cancellation && cancellation->isCancelled())
        co_return AppInstallError::of(AppInstallError::Kind::cancelled);
    m_file.setFileName(temporaryFilePath(m_folder));
    if (!m_file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        co_return AppInstallError::installFailed(m_file.errorString());
    InstallLeftovers::add(m_file.fileName());
    // Locked while it is written, so that the sweep of another client leaves it alone.
    ::flock(m_file.handle(), LOCK_EX | LOCK_NB);

    QNetworkRequest request(url);
    request.setTransferTimeout(transferTimeoutMs);
    // The archive goes to its file only, never into the response cache.
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    request.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
    QNetworkReply* reply = network->get(request);
    reply->setReadBufferSize(readBufferSize);
    m_reply = reply;
    if (cancellation) {
        connect(cancellation, &AppInstallCancellation::cancelRequested, this,
                [this] { fail(AppInstallError::of(AppInstallError::Kind::cancelled)); });
    }
    connect(reply, &QNetworkReply::readyRead, this, &DownloadProgressSession::writeAvailable);
    connect(reply, &QNetworkReply::downloadProgress, this, [this](qint64 received, qint64) {
        const int status = m_reply ? httpStatus(m_reply) : 0;
        if (m_error || received <= 0 || (status != 0 && !isSuccess(status)))
            return;
        // The announced length only: at the end the network layer reports the received size as the
        // total even when none was announced.
        const QVariant length = m_reply->header(QNetworkRequest::ContentLengthHeader);
        bytesWritten(received, length.isValid() ? length.toLongLong() : -1);
    });

    if (!reply->isFinished())
        co_await qCoro(reply, &QNetworkReply::finished);
    writeAvailable();
    const int status = httpStatus(reply);
    const QNetworkReply::NetworkError networkError = reply->error();
    const QString networkErrorText = reply->errorString();
    m_reply = nullptr;
    reply->disconnect(this);
    reply->deleteLater();

    std::optional<AppInstallError> error = m_error;
    if (!error && status != 0 && !isSuccess(status))
        error = statusError(status);
    else if (!error && networkError != QNetworkReply::NoError)
        error = AppInstallError::installFailed(networkErrorText);
    if (!error && !m_file.flush())
        error = AppInstallError::installFailed(m_file.errorString());
    m_file.close();
    if (cancellation)
        cancellation->disconnect(this);
    if (error) {
        m_file.remove();
        InstallLeftovers::remove(m_file.fileName());
        co_return *error;
    }
    co_return m_file.fileName();
}
