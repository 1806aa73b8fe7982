/*
 * Runs update checks and downloads as one session that the window follows through its state,
 * status text and download fraction. A check reads the feed and keeps the newer release it finds;
 * an install then downloads and verifies that release and ends with the path of the file. Both are
 * coroutines that can resume long after they were started, so each carries the value m_generation
 * had at its start. Dismissing the window or starting another run raises that counter, and a
 * coroutine that resumes with an old value leaves the window alone.
 */
#include "ClientUpdateChecker.h"

#include "BuildVersion.h"
#include "ClientVersion.h"
#include "UpdateDownload.h"
#include "UpdateFeedReader.h"
#include "UpdateSettings.h"
#include "net/BoundedBody.h"
#include "net/ReplyLimits.h"

#include <QCoreApplication>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QStandardPaths>
#include <QTimer>

namespace {
constexpr int feedTimeoutMs = 60'000;
} // namespace

ClientUpdateChecker::Configuration ClientUpdateChecker::standardConfiguration() {
    Configuration configuration;
    configuration.feedURL = UpdateSettings::feedURL();
    configuration.publicKeyLine = UpdateSettings::publicKeyLine();
    configuration.currentBuild = ClientVersion::build();
    configuration.downloadFolder =
        QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + QStringLiteral("/updates");
    return configuration;
}

ClientUpdateChecker::ClientUpdateChecker(Configuration configuration, QNetworkAccessManager& network, Clock& clock,
                                         QObject* parent)
    : QObject(parent)
    , m_configuration(std::move(configuration))
    , m_network(network)
    , m_schedule(clock.createTimer(Clock::TimerKind::boot)) {
    // The timer is armed again before the check starts, so a check that is dropped because the
    // checker is busy still leaves the next one due 24 hours later.
    connect(m_schedule.get(), &ClockTimer::timeout, this, [this] {
        m_schedule->start(checkInterval);
        checkForUpdatesInBackground();
    });
}

ClientUpdateChecker::~ClientUpdateChecker() = default;

void ClientUpdateChecker::startScheduledChecks() {
    if (m_scheduled)
        return;
    m_scheduled = true;
    m_schedule->start(checkInterval);
    // The first check starts from the event loop rather than inside this call, so the caller can
    // still connect to the signals afterwards.
    QTimer::singleShot(0, this, &ClientUpdateChecker::checkForUpdatesInBackground);
}

void ClientUpdateChecker::checkForUpdates() {
    // A check that is already running now answers the user.
    m_userInitiated = true;
    if (m_download)
        m_download->cancel();
    setWindowState(WindowState::checking);
    if (!m_checking)
        runCheck(++m_generation);
}

void ClientUpdateChecker::checkForUpdatesInBackground() {
    // What the window still shows of an ended session does not hold the schedule up.
    if (!isIdle())
        return;
    m_userInitiated = false;
    runCheck(++m_generation);
}

QCoro::Task<Result<std::optional<UpdateFeedItem>, ClientUpdateError>> ClientUpdateChecker::findUpdate() {
    // Both values are copied before the first suspension. The checker may be destroyed while the
    // reply is awaited, and the code after the co_await uses only these locals, no members.
    const QUrl feedURL = m_configuration.feedURL;
    const QString currentBuild = m_configuration.currentBuild;
    if (!UpdateSettings::isAllowedFeedURL(feedURL))
        co_return ClientUpdateError::feedNotAllowed;
    QNetworkRequest request(feedURL);
    // Qt's transfer timeout starts over whenever data arrives, so a feed that trickles in could
    // hold the check open; the same 60,000 ms are therefore also set as a total.
    request.setTransferTimeout(feedTimeoutMs);
    ReplyLimits{.total = std::chrono::milliseconds(feedTimeoutMs)}.applyTo(request);
    // Always asked again: a cache that kept the feed for a while, as a max-age or an old
    // Last-Modified lets it, would keep offering an older release. No copy is kept either.
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    request.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
    QNetworkReply* reply = m_network.get(request);
    const BoundedBody::Body body = co_await BoundedBody::read(reply, UpdateFeedReader::maximumBytes);
    // Deletion waits for the event loop, so the reply's error can still be read below.
    reply->deleteLater();
    // Tested before the network error, so an oversized feed is reported as unreadable even when
    // its reply also carries an error.
    if (body.tooLarge)
        co_return ClientUpdateError::feedUnreadable;
    if (reply->error() != QNetworkReply::NoError)
        co_return ClientUpdateError::feedUnreachable;
    const auto items = UpdateFeedReader::read(body.bytes, feedURL);
    if (!items)
        co_return items.error();
    co_return UpdateFeedReader::newestUpdate(*items, currentBuild);
}

QCoro::Task<> ClientUpdateChecker::runCheck(quint64 generation) {
    m_checking = true;
    m_checkGeneration = generation;
    QPointer<ClientUpdateChecker> self(this);
    const auto found = co_await findUpdate();
    if (!self)
        co_return;
    // Overtaken or not, this check has ended unless a newer one runs.
    if (generation == m_checkGeneration)
        m_checking = false;
    if (generation != m_generation)
        co_return;
    // Read only now, after the wait, so that a user's request made while a scheduled check was
    // running counts for its result.
    const bool userInitiated = m_userInitiated;
    if (!found || !*found) {
        const auto error = found ? std::nullopt : std::optional(found.error());
        // Emitted for scheduled checks too; only a user's check goes on to change the window.
        Q_EMIT noUpdateFound(error);
        if (userInitiated && m_windowState == WindowState::checking) {
            if (error)
                setWindowState(WindowState::failed, ClientUpdateErrors::message(*error));
            else
                setWindowState(WindowState::upToDate,
                               QCoreApplication::translate("ClientUpdateChecker", "Quorvane is up to date."));
        }
        co_return;
    }
    m_item = **found;
    Q_EMIT updateFound(*m_item);
    showUpdate(*m_item, userInitiated);
}

void ClientUpdateChecker::showUpdate(const UpdateFeedItem& item, bool userInitiated) {
    if (!userInitiated) {
        // A find left to the client does not change the window state, so installUpdate() does
        // nothing for it until a user's check has shown it.
        const bool showItself = m_configuration.showsScheduledFinds;
        Q_EMIT aboutToShowUpdate(showItself, item);
        if (showItself)
            setWindowState(WindowState::updateAvailable);
        return;
    }
    if (m_windowState != WindowState::checking)
        return; // The user closed the window meanwhile.
    Q_EMIT aboutToShowUpdate(true, item);
    setWindowState(WindowState::updateAvailable);
    Q_EMIT userTurnedToUpdate(item);
}

// The item survives a dismissal and later checks that find nothing, so the label is empty only as
// long as no check has found an update.
QString ClientUpdateChecker::availableVersion() const {
    return m_item ? m_item->displayLabel() : QString();
}

QString ClientUpdateChecker::availableRelease() const {
    return m_item ? m_item->expectedComment() : QString();
}

QString ClientUpdateChecker::releaseNotes() const {
    return m_item ? m_item->releaseNotes : QString();
}

void ClientUpdateChecker::installUpdate() {
    // The failed state is accepted so that a failed download can be tried again with the same
    // item.
    if (!m_item || (m_windowState != WindowState::updateAvailable && m_windowState != WindowState::failed))
        return;
    runInstall(++m_generation);
}

QCoro::Task<> ClientUpdateChecker::runInstall(quint64 generation) {
    // An equal build is refused as well as an older one, before anything is downloaded.
    if (BuildVersion::compare(m_item->version, m_configuration.currentBuild) <= 0) {
        setWindowState(WindowState::failed, ClientUpdateErrors::message(ClientUpdateError::notNewer));
        co_return;
    }
    // Reset before the window turns to downloading, so a second attempt does not open with the
    // progress of the first.
    setDownloadFraction(0);
    setWindowState(WindowState::downloading);
    auto* download =
        new UpdateDownload(*m_item, m_configuration.publicKeyLine, m_configuration.downloadFolder, m_network, this);
    m_download = download;
    connect(download, &UpdateDownload::progressChanged, this, &ClientUpdateChecker::setDownloadFraction);
    QPointer<ClientUpdateChecker> self(this);
    const auto result = co_await download->run();
    download->deleteLater();
    if (!self || generation != m_generation)
        co_return;
    if (!result) {
        setWindowState(WindowState::failed, ClientUpdateErrors::message(result.error()));
        co_return;
    }
    // Stored before the state changes, so whoever reacts to readyToInstall already finds the path.
    m_downloadedFile = *result;
    setWindowState(WindowState::readyToInstall,
                   QCoreApplication::translate("ClientUpdateChecker", "Quorvane %1 is downloaded and verified: %2")
                       .arg(availableVersion(), *result));
}

void ClientUpdateChecker::dismiss() {
    // A scheduled check running behind a hidden window is not stopped by this call.
    if (m_windowState == WindowState::hidden)
        return;
    // Raised before the cancel, so the result of the cancelled download is already outdated and
    // cannot show up as a failure. Clearing m_checking lets a new check start while the old
    // request is still under way.
    ++m_generation;
    m_checking = false;
    if (m_download)
        m_download->cancel();
    setWindowState(WindowState::hidden);
    Q_EMIT aboutToFinishSession();
}

void ClientUpdateChecker::setWindowState(WindowState state, const QString& message) {
    // The message is compared too, so a second failure with another text still notifies the
    // window.
    if (m_windowState == state && m_statusMessage == message)
        return;
    m_windowState = state;
    m_statusMessage = message;
    Q_EMIT windowStateChanged();
}

void ClientUpdateChecker::setDownloadFraction(double fraction) {
    // qFuzzyCompare is relative and does not work against 0, hence the shift by 1: 0 and 0 compare
    // as 1 and 1 and stay silent, while 0 and 0.5 compare as 1 and 1.5 and emit.
    if (qFuzzyCompare(m_downloadFraction + 1, fraction + 1))
        return;
    m_downloadFraction = fraction;
    Q_EMIT downloadFractionChanged();
}
