#include "DownloadProgressSession.h"

#include "AppInstallCancellation.h"

#include <QCoreApplication>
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
constexpr qint64 readBufferSize = qint64{1024} * 1024;
constexpr int transferTimeoutMs = 60 * 1000;

bool isSuccess(int status) {
    return status >= 200 && status <= 299;
}

int httpStatus(const QNetworkReply* reply) {
    return reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
}

// A write that failed for want of space says so; others give the system's words.
AppInstallError fileError(const QFileDevice& file) {
    if (file.error() == QFileDevice::ResourceError)
        return AppInstallError::of(AppInstallError::Kind::notEnoughSpace);
    return AppInstallError::installFailed(file.errorString()).because(AppInstallError::Cause::writeFailed);
}

// Writes all of `data`. A short write is continued: the write after it tells why (a full disk
// shows as ResourceError only then).
bool writeAll(QFile& file, const QByteArray& data) {
    for (qint64 done = 0; done < data.size();) {
        const qint64 written = file.write(data.constData() + done, data.size() - done);
        if (written <= 0)
            return false;
        done += written;
    }
    return true;
}

AppInstallError statusError(int status) {
    return AppInstallError::installFailed(QStringLiteral("Download HTTP %1").arg(status))
        .because(AppInstallError::Cause::refused, status);
}

// A break in the connection that a later request may get past. A refused connection or an unknown
// host is not: nobody is there to answer.
bool isTransportBreak(QNetworkReply::NetworkError error) {
    switch (error) {
    case QNetworkReply::RemoteHostClosedError:
    case QNetworkReply::TimeoutError:
    // The transfer timeout; the session's own aborts set their error first.
    case QNetworkReply::OperationCanceledError:
    case QNetworkReply::TemporaryNetworkFailureError:
    case QNetworkReply::NetworkSessionFailedError:
    case QNetworkReply::ProxyConnectionClosedError:
    case QNetworkReply::ProxyTimeoutError:
    case QNetworkReply::UnknownNetworkError:
        return true;
    default:
        return false;
    }
}
} // namespace

DownloadProgressSession::DownloadProgressSession(ProgressHandler onProgress, QString folder, Clock& clock,
                                                 DownloadResume::PauseHook pauses, QObject* parent)
    : QObject(parent)
    , m_onProgress(std::move(onProgress))
    , m_folder(folder.isEmpty() ? QDir::tempPath() : std::move(folder))
    , m_pauses(std::move(pauses))
    , m_pauseTimer(clock.createTimer())
    , m_rateTimer(clock.createTimer()) {
    connect(m_pauseTimer.get(), &ClockTimer::timeout, this, &DownloadProgressSession::pauseEnded);
    connect(m_rateTimer.get(), &ClockTimer::timeout, this, &DownloadProgressSession::rateWindowEnded);
}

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
    // Queued: aborting finishes the reply at once, and ending the pause resumes the waiting
    // coroutine, both inside this call otherwise.
    if (m_reply)
        QMetaObject::invokeMethod(m_reply.data(), &QNetworkReply::abort, Qt::QueuedConnection);
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (m_pauseTimer->isActive()) {
                m_pauseTimer->stop();
                Q_EMIT pauseEnded();
            }
        },
        Qt::QueuedConnection);
}

void DownloadProgressSession::rollBack(const QString& reason) {
    m_answerBroken = true;
    m_transportError = reason;
    if (m_reply) {
        m_reply->skip(m_reply->bytesAvailable());
        QMetaObject::invokeMethod(m_reply.data(), &QNetworkReply::abort, Qt::QueuedConnection);
    }
    m_written = m_answerStart;
    if (!m_file.resize(m_answerStart) || !m_file.seek(m_answerStart))
        fail(fileError(m_file));
}

void DownloadProgressSession::breakOff() {
    m_answerBroken = true;
    m_transportError = QCoreApplication::translate("DownloadProgressSession",
                                                   "The server sent another part of the file than asked for.");
    if (m_reply) {
        m_reply->skip(m_reply->bytesAvailable());
        QMetaObject::invokeMethod(m_reply.data(), &QNetworkReply::abort, Qt::QueuedConnection);
    }
    startAgain();
}

bool DownloadProgressSession::spaceIsShort(qint64 archiveBytes) {
    if (!m_spaceCheck)
        return false;
    if (auto error = m_spaceCheck(archiveBytes, m_written)) {
        fail(*error);
        return true;
    }
    return false;
}

bool DownloadProgressSession::startAgain() {
    m_written = 0;
    if (!m_file.resize(0) || !m_file.seek(0)) {
        fail(fileError(m_file));
        return false;
    }
    return true;
}

void DownloadProgressSession::acceptAnswer() {
    if (m_answerAccepted || !m_reply)
        return;
    m_answerAccepted = true;
    const int status = httpStatus(m_reply);
    if (!isSuccess(status))
        return;
    const QVariant length = m_reply->header(QNetworkRequest::ContentLengthHeader);
    const qint64 announced = length.isValid() ? length.toLongLong() : -1;
    const DownloadResume::Validator validator = DownloadResume::Validator::of(*m_reply);
    if (status == 206) {
        // Only the rest of the same file continues it.
        const auto range = DownloadResume::contentRange(m_reply->rawHeader("Content-Range"));
        if (m_requestedFrom == 0 || !range || range->first != m_written ||
            (m_total >= 0 && range->total >= 0 && range->total != m_total) ||
            (validator.isUsable() && validator.value != m_validator.value)) {
            breakOff();
            return;
        }
        m_answerStart = m_written;
        m_answerLimit = announced >= 0 ? announced : maxUnannouncedSize - m_written;
        m_answerLengthAnnounced = announced >= 0;
        return;
    }
    // The whole file, new or changed: it starts again.
    if (m_written > 0 && !startAgain())
        return;
    if (announced >= 0 && !m_lengthChecked) {
        m_lengthChecked = true;
        if (spaceIsShort(announced))
            return;
    }
    m_answerStart = 0;
    m_validator = validator;
    m_total = announced;
    m_answerLimit = announced >= 0 ? announced : maxUnannouncedSize;
    m_answerLengthAnnounced = announced >= 0;
}

void DownloadProgressSession::writeAvailable() {
    if (!m_reply || m_error || m_answerBroken)
        return;
    acceptAnswer();
    if (m_error || m_answerBroken)
        return;
    // An error page is not the archive: keep nothing of it.
    const int status = httpStatus(m_reply);
    if (status != 0 && !isSuccess(status)) {
        m_reply->skip(m_reply->bytesAvailable());
        return;
    }
    bool wrote = false;
    while (m_reply->bytesAvailable() > 0) {
        const QByteArray piece = m_reply->read(readBufferSize);
        // What lies beyond the announced length, or the bound without one, is never written.
        m_answerWritten += piece.size();
        if (m_answerWritten > m_answerLimit) {
            // The network layer sends a request again by itself when a connection breaks early,
            // and the repeated body follows what already came: the answer is taken again.
            if (m_answerLengthAnnounced)
                rollBack(QCoreApplication::translate("DownloadProgressSession", "Download longer than announced"));
            else
                fail(AppInstallError::installFailed(
                    QCoreApplication::translate("DownloadProgressSession", "Download larger than 16 GiB")));
            return;
        }
        if (!writeAll(m_file, piece)) {
            fail(fileError(m_file));
            return;
        }
        m_written += piece.size();
        wrote = true;
        if (m_total < 0 && m_written >= m_nextSpaceCheck) {
            m_nextSpaceCheck = m_written + unannouncedSpaceStep;
            if (spaceIsShort(m_written))
                return;
        }
    }
    if (wrote)
        bytesWritten(m_written, m_total);
}

void DownloadProgressSession::rateWindowEnded() {
    if (!m_reply || m_error || m_answerBroken)
        return;
    if (m_answerWritten - m_windowStart >= minimumRateBytes) {
        m_windowStart = m_answerWritten;
        m_rateTimer->start(rateWindow);
        return;
    }
    // What came is kept; the next request asks for the rest.
    m_answerBroken = true;
    m_transportError = QCoreApplication::translate("DownloadProgressSession", "The download was too slow.");
    m_reply->skip(m_reply->bytesAvailable());
    QMetaObject::invokeMethod(m_reply.data(), &QNetworkReply::abort, Qt::QueuedConnection);
}

QCoro::Task<DownloadProgressSession::Attempt> DownloadProgressSession::fetch(QUrl url, QNetworkAccessManager* network) {
    QNetworkRequest request(url);
    request.setTransferTimeout(transferTimeoutMs);
    // The archive goes to its file only, never into the response cache.
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    request.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
    m_requestedFrom = 0;
    if (m_written > 0) {
        // Without a validator nothing tells whether the rest belongs to the same file.
        if (m_validator.isUsable()) {
            DownloadResume::requestFrom(request, m_written, m_validator);
            m_requestedFrom = m_written;
        } else if (!startAgain()) {
            co_return Attempt::failed;
        }
    }
    m_answerAccepted = false;
    m_answerBroken = false;
    m_answerWritten = 0;
    m_answerLimit = 0;
    m_answerLengthAnnounced = false;
    m_windowStart = 0;

    QNetworkReply* reply = network->get(request);
    reply->setReadBufferSize(readBufferSize);
    m_reply = reply;
    connect(reply, &QNetworkReply::readyRead, this, &DownloadProgressSession::writeAvailable);
    m_rateTimer->start(rateWindow);
    if (!reply->isFinished())
        co_await qCoro(reply, &QNetworkReply::finished);
    m_rateTimer->stop();
    writeAvailable();
    const int status = httpStatus(reply);
    const QNetworkReply::NetworkError networkError = reply->error();
    const QString networkErrorText = reply->errorString();
    m_reply = nullptr;
    reply->disconnect(this);
    reply->deleteLater();

    if (m_error)
        co_return Attempt::failed;
    if (m_answerBroken)
        co_return Attempt::broken;
    if (status != 0 && !isSuccess(status)) {
        m_error = statusError(status);
        co_return Attempt::failed;
    }
    if (networkError != QNetworkReply::NoError) {
        m_transportError = networkErrorText;
        if (isTransportBreak(networkError))
            co_return Attempt::broken;
        m_error = AppInstallError::installFailed(networkErrorText).because(AppInstallError::Cause::unreachable);
        co_return Attempt::failed;
    }
    // The network layer may end an answer cut short as if it were whole.
    if (m_answerLengthAnnounced && m_answerWritten < m_answerLimit) {
        rollBack(QCoreApplication::translate("DownloadProgressSession", "Connection closed"));
        co_return Attempt::broken;
    }
    co_return Attempt::complete;
}

QCoro::Task<void> DownloadProgressSession::pause(std::chrono::milliseconds planned) {
    m_pauseTimer->start(DownloadResume::pauseFor(m_pauses, planned));
    co_await qCoro(this, &DownloadProgressSession::pauseEnded);
}

QCoro::Task<Result<QString, AppInstallError>>
DownloadProgressSession::download(QUrl url, QNetworkAccessManager* network, AppInstallCancellation* cancellation) {
    if (cancellation && cancellation->isCancelled())
        co_return AppInstallError::of(AppInstallError::Kind::cancelled);
    m_file.setFileName(temporaryFilePath(m_folder));
    // Unbuffered: the pieces are large, and a failed write is seen at once with its cause.
    if (!m_file.open(QIODevice::WriteOnly | QIODevice::NewOnly | QIODevice::Unbuffered,
                     QFileDevice::ReadOwner | QFileDevice::WriteOwner))
        co_return AppInstallError::installFailed(m_file.errorString());
    InstallLeftovers::add(m_file.fileName());
    // Locked while it is written, so that the sweep of another client leaves it alone.
    ::flock(m_file.handle(), LOCK_EX | LOCK_NB);
    if (cancellation) {
        connect(cancellation, &AppInstallCancellation::cancelRequested, this,
                [this] { fail(AppInstallError::of(AppInstallError::Kind::cancelled)); });
    }

    for (int retry = 0;; ++retry) {
        const Attempt attempt = co_await fetch(url, network);
        if (attempt == Attempt::complete)
            break;
        if (attempt == Attempt::failed || retry >= DownloadResume::maxRetries) {
            if (!m_error)
                m_error = AppInstallError::installFailed(m_transportError).because(AppInstallError::Cause::interrupted);
            break;
        }
        co_await pause(DownloadResume::plannedPause(retry));
        if (m_error)
            break;
    }

    std::optional<AppInstallError> error = m_error;
    if (!error && !m_file.flush())
        error = fileError(m_file);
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
