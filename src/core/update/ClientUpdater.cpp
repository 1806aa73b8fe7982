/*
 * Checks the update feed on a schedule or on request, lets the delegate decide how a scheduled
 * find is shown, and downloads the chosen release. Each check or install runs as a coroutine
 * carrying its own generation number, and one that resumes to find m_generation raised drops its
 * result. runCheck stores the find in m_item, which showUpdate presents and installUpdate later
 * passes on to the download. The window state links these steps: it decides whether an install is
 * accepted and whether an answer is still wanted.
 */
#include "ClientUpdater.h"

#include "BuildVersion.h"
#include "ClientUpdaterDelegate.h"
#include "ClientVersion.h"
#include "UpdateDownload.h"
#include "UpdateFeedReader.h"
#include "UpdateSettings.h"
#include "platform/BoundedBody.h"
#include "platform/Network.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QStandardPaths>
#include <QTimer>

namespace {
constexpr int feedTimeoutMs = 60'000;
} // namespace

ClientUpdater::Configuration ClientUpdater::standardConfiguration() {
    Configuration configuration;
    configuration.feedURL = UpdateSettings::feedURL();
    configuration.publicKeyLine = UpdateSettings::publicKeyLine();
    configuration.currentBuild = ClientVersion::build();
    configuration.downloadFolder =
        QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + QStringLiteral("/updates");
    return configuration;
}

ClientUpdater::ClientUpdater(Configuration configuration, ClientUpdaterDelegate& delegate, Clock& clock,
                             QObject* parent)
    : QObject(parent)
    , m_configuration(std::move(configuration))
    , m_delegate(delegate)
    , m_schedule(clock.createTimer(Clock::TimerKind::boot)) {
    connect(m_schedule.get(), &ClockTimer::timeout, this, [this] {
        // Restarted before the check, so the next round is due even when this one is skipped
        // because the updater is not idle.
        m_schedule->start(checkInterval);
        checkForUpdatesInBackground();
    });
}

ClientUpdater::~ClientUpdater() = default;

void ClientUpdater::startUpdater() {
    if (m_scheduled)
        return;
    m_scheduled = true;
    m_schedule->start(checkInterval);
    // Queued to the event loop, so startUpdater returns before the first check begins.
    QTimer::singleShot(0, this, &ClientUpdater::checkForUpdatesInBackground);
}

void ClientUpdater::checkForUpdates() {
    // A check that is already running now answers the user.
    m_userInitiated = true;
    if (m_download)
        m_download->cancel();
    // Set after the cancel: the cancelled install may still report a failure under its unchanged
    // generation, and checking must replace that.
    setWindowState(WindowState::checking);
    if (!m_checking)
        runCheck(++m_generation);
}

void ClientUpdater::checkForUpdatesInBackground() {
    // What the window still shows of an ended session does not hold the schedule up.
    if (!isIdle())
        return;
    m_userInitiated = false;
    runCheck(++m_generation);
}

QCoro::Task<Result<std::optional<UpdateFeedItem>, ClientUpdateError>> ClientUpdater::findUpdate() {
    // Copied before the wait, because the updater may be destroyed while the reply is pending;
    // nothing after the wait touches a member.
    const QUrl feedURL = m_configuration.feedURL;
    const QString currentBuild = m_configuration.currentBuild;
    if (!UpdateSettings::isAllowedFeedURL(feedURL))
        co_return ClientUpdateError::feedNotAllowed;
    QNetworkRequest request(feedURL);
    request.setTransferTimeout(feedTimeoutMs);
    QNetworkReply* reply = Network::manager()->get(request);
    const BoundedBody::Body body = co_await BoundedBody::read(reply, UpdateFeedReader::maximumBytes);
    reply->deleteLater();
    if (body.tooLarge)
        co_return ClientUpdateError::feedUnreadable;
    if (reply->error() != QNetworkReply::NoError)
        co_return ClientUpdateError::feedUnreachable;
    const auto items = UpdateFeedReader::read(body.bytes, feedURL);
    if (!items)
        co_return items.error();
    co_return UpdateFeedReader::newestUpdate(*items, currentBuild);
}

QCoro::Task<> ClientUpdater::runCheck(quint64 generation) {
    m_checking = true;
    m_checkGeneration = generation;
    QPointer<ClientUpdater> self(this);
    const auto found = co_await findUpdate();
    if (!self)
        co_return;
    // Overtaken or not, this check has ended unless a newer one runs.
    if (generation == m_checkGeneration)
        m_checking = false;
    // Say check 1 is dismissed, which makes the generation 2, and check 3 starts: when 1 returns,
    // it leaves m_checking set for 3 and stops here.
    if (generation != m_generation)
        co_return;
    // Read only now, since checkForUpdates sets the flag on a check already running: a background
    // check the user joins is answered like their own.
    const bool userInitiated = m_userInitiated;
    // Either the check failed or it succeeded with nothing newer; only the first has an error to
    // pass on.
    if (!found || !*found) {
        const auto error = found ? std::nullopt : std::optional(found.error());
        m_delegate.didNotFindUpdate(error);
        if (userInitiated && m_windowState == WindowState::checking) {
            if (error)
                setWindowState(WindowState::failed, ClientUpdateErrors::message(*error));
            else
                setWindowState(WindowState::upToDate, QStringLiteral("Quorvane is up to date."));
        }
        co_return;
    }
    m_item = **found;
    m_delegate.didFindValidUpdate(*m_item);
    showUpdate(*m_item, userInitiated);
}

void ClientUpdater::showUpdate(const UpdateFeedItem& item, bool userInitiated) {
    if (!userInitiated) {
        const bool showItself = !m_delegate.supportsGentleScheduledUpdateReminders() ||
                                m_delegate.shouldHandleShowingScheduledUpdate(item, false);
        m_delegate.willHandleShowingUpdate(showItself, item);
        if (showItself)
            setWindowState(WindowState::updateAvailable);
        return;
    }
    if (m_windowState != WindowState::checking)
        return; // The user closed the window meanwhile.
    m_delegate.willHandleShowingUpdate(true, item);
    setWindowState(WindowState::updateAvailable);
    m_delegate.didReceiveUserAttention(item);
}

QString ClientUpdater::availableVersion() const {
    return m_item ? m_item->displayLabel() : QString();
}

QString ClientUpdater::availableRelease() const {
    return m_item ? m_item->expectedComment() : QString();
}

QString ClientUpdater::releaseNotes() const {
    return m_item ? m_item->releaseNotes : QString();
}

void ClientUpdater::installUpdate() {
    // The failed state is accepted too, so that a failed download can be tried again. m_item must
    // be set, as runInstall dereferences it unchecked.
    if (!m_item || (m_windowState != WindowState::updateAvailable && m_windowState != WindowState::failed))
        return;
    runInstall(++m_generation);
}

QCoro::Task<> ClientUpdater::runInstall(quint64 generation) {
    if (BuildVersion::compare(m_item->version, m_configuration.currentBuild) <= 0) {
        setWindowState(WindowState::failed, ClientUpdateErrors::message(ClientUpdateError::notNewer));
        co_return;
    }
    // Reset before the state changes, so that a window switching to downloading does not start
    // with the last download's fraction.
    setDownloadFraction(0);
    setWindowState(WindowState::downloading);
    auto* download = new UpdateDownload(*m_item, m_configuration.publicKeyLine, m_configuration.downloadFolder, this);
    m_download = download;
    connect(download, &UpdateDownload::progressChanged, this, &ClientUpdater::setDownloadFraction);
    QPointer<ClientUpdater> self(this);
    const auto result = co_await download->run();
    download->deleteLater();
    if (!self || generation != m_generation)
        co_return;
    if (!result) {
        setWindowState(WindowState::failed, ClientUpdateErrors::message(result.error()));
        co_return;
    }
    m_downloadedFile = *result;
    setWindowState(WindowState::readyToInstall,
                   QStringLiteral("Quorvane %1 is downloaded and verified: %2").arg(availableVersion(), *result));
}

void ClientUpdater::dismiss() {
    if (m_windowState == WindowState::hidden)
        return;
    // Raised before the cancel, so an install that resumes at once from the abort sees it has been
    // overtaken and does not bring the window back as failed.
    ++m_generation;
    m_checking = false;
    if (m_download)
        m_download->cancel();
    setWindowState(WindowState::hidden);
    m_delegate.willFinishUpdateSession();
}

void ClientUpdater::setWindowState(WindowState state, const QString& message) {
    if (m_windowState == state && m_statusMessage == message)
        return;
    // Both are stored before the signal, so a listener reads a matching state and message.
    m_windowState = state;
    m_statusMessage = message;
    Q_EMIT windowStateChanged();
}

void ClientUpdater::setDownloadFraction(double fraction) {
    // qFuzzyCompare does not work with a value of 0, so both sides are shifted by 1: 0 and 0
    // become 1 and 1.
    if (qFuzzyCompare(m_downloadFraction + 1, fraction + 1))
        return;
    m_downloadFraction = fraction;
    Q_EMIT downloadFractionChanged();
}
