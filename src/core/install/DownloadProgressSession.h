#pragma once

#include "AppInstallError.h"
#include "DownloadResume.h"
#include "Result.h"
#include "platform/Clock.h"

#include <QCoro/QCoroTask>
#include <QFile>
#include <QObject>
#include <QPointer>
#include <QUrl>

#include <functional>
#include <memory>
#include <optional>

class AppInstallCancellation;
class QNetworkAccessManager;
class QNetworkReply;

// One download of an app archive: streamed to a temporary file "quorvane-dl-<UUID>.zip" in its
// folder, never held whole in memory, with throttled progress. A connection that drops or times out
// is taken up again from the byte reached (see DownloadResume). Lives for one download.
class DownloadProgressSession : public QObject {
    Q_OBJECT

public:
    // An absent fraction means the total size is unknown.
    using ProgressHandler = std::function<void(std::optional<double>)>;

    // Whether an archive of `archiveBytes` fits, of which `writtenBytes` are already on disk; the
    // error that stops the download when it does not.
    using SpaceCheck = std::function<std::optional<AppInstallError>(qint64 archiveBytes, qint64 writtenBytes)>;

    // The file goes to `folder`, the temporary folder when empty; the pauses before a retry are
    // counted on `clock`, as long as `pauses` makes them.
    DownloadProgressSession(ProgressHandler onProgress, QString folder, Clock& clock,
                            DownloadResume::PauseHook pauses = {}, QObject* parent = nullptr);
    ~DownloadProgressSession() override;

    // Without an announced length, no archive is taken past this size.
    static constexpr qint64 maxUnannouncedSize = qint64(16) << 30;
    // A transfer that brings less than minimumRateBytes in any rateWindow (under 1 KiB/s for 30 s)
    // is broken off and taken up again like a dropped one: a trickle cannot hold an install for hours.
    static constexpr qint64 minimumRateBytes = qint64{30} * 1024;
    static constexpr std::chrono::milliseconds rateWindow = std::chrono::seconds(30);

    // Without an announced length, the space is checked again each time this much more is written.
    static constexpr qint64 unannouncedSpaceStep = qint64(16) << 20;

    // Asked with the announced length before the first byte is written, or, without one, with
    // the size so far at every unannouncedSpaceStep. A disk that fills up all the same fails with
    // AppInstallError notEnoughSpace.
    void setSpaceCheck(SpaceCheck check) { m_spaceCheck = std::move(check); }

    // Fetches `url` with a plain GET and returns the path of the temporary copy, which the caller
    // then owns. A body longer than its announced length, or than maxUnannouncedSize without one,
    // is cut and fails. When the transfer breaks off, it continues after a pause with a range
    // request on the first answer's validator, up to DownloadResume::maxRetries times; an answer
    // with the whole file, or one for another version of it, starts the file again. The progress
    // never goes back. After the last retry it fails with the network error. `cancellation`
    // aborts it, pauses included (cancelled).
    QCoro::Task<Result<QString, AppInstallError>> download(QUrl url, QNetworkAccessManager* network,
                                                           AppInstallCancellation* cancellation = nullptr);

    // Progress of the transfer so far; reports the first piece, then only steps of at least one
    // percentage point, and always the end. Without a known total, every piece is reported.
    void bytesWritten(qint64 written, qint64 expected);

    // The temporary file name of a new download in `folder`.
    static QString temporaryFilePath(const QString& folder);

Q_SIGNALS:
    void pauseEnded();

private:
    // How one request ended.
    enum class Attempt { complete, broken, failed };

    QCoro::Task<Attempt> fetch(QUrl url, QNetworkAccessManager* network);
    QCoro::Task<void> pause(std::chrono::milliseconds planned);
    // Reads the head of an answer before its first byte is written.
    void acceptAnswer();
    // Empties the file for an answer that brings it whole.
    bool startAgain();
    void writeAvailable();
    // The end of a rateWindow of the request under way.
    void rateWindowEnded();
    void fail(const AppInstallError& error);
    // Drops an answer that does not continue the file; the next request starts it again.
    void breakOff();
    // Drops what an answer wrote that does not add up; the next request asks for it again.
    void rollBack(const QString& reason);

    bool spaceIsShort(qint64 archiveBytes);

    ProgressHandler m_onProgress;
    QString m_folder;
    DownloadResume::PauseHook m_pauses;
    SpaceCheck m_spaceCheck;
    bool m_lengthChecked = false;
    qint64 m_nextSpaceCheck = unannouncedSpaceStep;
    double m_lastReported = -1.0;
    QFile m_file;
    qint64 m_written = 0; // bytes in the file
    qint64 m_total = -1;  // the file's size, when an answer told it
    DownloadResume::Validator m_validator;
    QPointer<QNetworkReply> m_reply;
    std::unique_ptr<ClockTimer> m_pauseTimer;
    std::unique_ptr<ClockTimer> m_rateTimer;
    qint64 m_windowStart = 0; // m_answerWritten when the rate window began
    std::optional<AppInstallError> m_error;
    QString m_transportError;

    // The request under way.
    qint64 m_requestedFrom = 0;
    bool m_answerAccepted = false;
    bool m_answerBroken = false;
    qint64 m_answerStart = 0; // where the answer's first byte goes in the file
    qint64 m_answerWritten = 0;
    qint64 m_answerLimit = 0;
    bool m_answerLengthAnnounced = false;
};
