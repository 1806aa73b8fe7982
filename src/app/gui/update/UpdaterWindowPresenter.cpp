/*
 * Merges the states of the update checker and the optional installer into the single state that
 * the updater window shows. Nothing merged is stored: state() works it out on each call, and the
 * texts, buttons and progress flag all derive from it. A change in either source is passed on as
 * changed, which makes QML read the properties again and also starts an installation that was
 * requested in advance.
 */
#include "UpdaterWindowPresenter.h"

#include "update/ClientSelfUpdater.h"
#include "update/ClientUpdateChecker.h"
#include "update/ClientUpdateTexts.h"

#include <QCoreApplication>

UpdaterWindowPresenter::UpdaterWindowPresenter(ClientUpdateChecker& updater, QString currentVersion,
                                               ClientSelfUpdater* installer, QObject* parent)
    : QObject(parent)
    , m_updater(updater)
    , m_currentVersion(std::move(currentVersion))
    , m_installer(installer) {
    connect(&m_updater, &ClientUpdateChecker::windowStateChanged, this, &UpdaterWindowPresenter::changed);
    connect(&m_updater, &ClientUpdateChecker::downloadFractionChanged, this, &UpdaterWindowPresenter::progressChanged);
    if (m_installer)
        connect(m_installer, &ClientSelfUpdater::stateChanged, this, &UpdaterWindowPresenter::changed);
    // Listening to its own signal lets a change from either source trigger the requested
    // installation.
    connect(this, &UpdaterWindowPresenter::changed, this, &UpdaterWindowPresenter::installIfAsked);
}

// Without an installer this is true, and install() then goes to the checker. When it is false,
// m_installer is therefore set, which message() relies on.
bool UpdaterWindowPresenter::selfInstalls() const {
    return !m_installer || m_installer->howUpdated().isEmpty();
}

bool UpdaterWindowPresenter::canInstall() const {
    return state() == State::UpdateAvailable && selfInstalls();
}

// Only sets the flag; nothing happens until the next changed signal, so call this before the check
// starts.
void UpdaterWindowPresenter::installWhenShown() {
    m_installWhenShown = true;
}

void UpdaterWindowPresenter::installIfAsked() {
    if (!m_installWhenShown)
        return;
    switch (state()) {
    case State::Hidden:
    case State::Checking:
        return; // the check that was asked for has not shown its outcome yet
    case State::UpdateAvailable:
        // Cleared before install(), which may change the state and so re-enter this method; the
        // flag then stops a second installation. If this copy is updated elsewhere, install() does
        // nothing and the request is still used up.
        m_installWhenShown = false;
        install();
        return;
    default:
        // Any other outcome, such as up to date or failed, drops the request, so that a later
        // check does not install without being asked.
        m_installWhenShown = false;
        return;
    }
}

UpdaterWindowPresenter::State UpdaterWindowPresenter::state() const {
    // The installer's state takes precedence only while the checker's window is not hidden;
    // otherwise a finished or failed installation would keep the window open after it was closed.
    if (m_installer && m_updater.windowState() != ClientUpdateChecker::WindowState::hidden) {
        switch (m_installer->state()) {
        case ClientSelfUpdater::State::installing:
            return State::Installing;
        case ClientSelfUpdater::State::readyToRelaunch:
            return State::ReadyToRelaunch;
        case ClientSelfUpdater::State::refused:
        case ClientSelfUpdater::State::failed:
            return State::Failed;
        case ClientSelfUpdater::State::idle:
        // These two leave the answer to the checker's window state below.
        case ClientSelfUpdater::State::downloading:
            break;
        }
    }
    switch (m_updater.windowState()) {
    case ClientUpdateChecker::WindowState::hidden:
        return State::Hidden;
    case ClientUpdateChecker::WindowState::checking:
        return State::Checking;
    case ClientUpdateChecker::WindowState::upToDate:
        return State::UpToDate;
    case ClientUpdateChecker::WindowState::updateAvailable:
        return State::UpdateAvailable;
    case ClientUpdateChecker::WindowState::downloading:
        return State::Downloading;
    case ClientUpdateChecker::WindowState::readyToInstall:
        return State::ReadyToInstall;
    case ClientUpdateChecker::WindowState::failed:
        return State::Failed;
    }
    Q_UNREACHABLE();
}

QString UpdaterWindowPresenter::title() const {
    switch (state()) {
    case State::Hidden:
        return {};
    case State::Checking:
        return QCoreApplication::translate("UpdaterWindowPresenter", "Checking for updates…");
    case State::UpToDate:
        return QCoreApplication::translate("UpdaterWindowPresenter", "Quorvane is up to date.");
    case State::UpdateAvailable:
    case State::Downloading:
    case State::ReadyToInstall:
    case State::Installing:
        return ClientUpdateTexts::title(m_updater.availableVersion());
    case State::ReadyToRelaunch:
        // m_installer is not null here, because state() gives ReadyToRelaunch only after testing
        // it; relaunch() depends on the same rule.
        return m_installer->message();
    case State::Failed:
        return QCoreApplication::translate("UpdaterWindowPresenter", "Update error");
    }
    Q_UNREACHABLE();
}

QString UpdaterWindowPresenter::message() const {
    switch (state()) {
    case State::Hidden:
    case State::Checking:
        return {};
    case State::UpToDate:
        return QCoreApplication::translate("UpdaterWindowPresenter", "Version %1 is the newest version available.")
            .arg(m_currentVersion);
    case State::UpdateAvailable:
        return selfInstalls() ? ClientUpdateTexts::installQuestion(m_currentVersion)
                              : ClientUpdateTexts::updatedElsewhere(m_currentVersion, m_installer->howUpdated());
    case State::Downloading:
        return QCoreApplication::translate("UpdaterWindowPresenter", "Downloading…");
    case State::Installing:
        return QCoreApplication::translate("UpdaterWindowPresenter", "Installing…");
    case State::ReadyToRelaunch:
        return QCoreApplication::translate("UpdaterWindowPresenter", "Relaunch Quorvane to start the new version.");
    case State::ReadyToInstall:
        return m_updater.statusMessage();
    case State::Failed:
        // Failure can come from either side. An idle installer has taken no part in it, so the
        // checker's text is shown instead.
        return m_installer && m_installer->state() != ClientSelfUpdater::State::idle ? m_installer->message()
                                                                                     : m_updater.statusMessage();
    }
    Q_UNREACHABLE();
}

QString UpdaterWindowPresenter::releaseNotes() const {
    switch (state()) {
    case State::UpdateAvailable:
    case State::Downloading:
    case State::ReadyToInstall:
    case State::Installing:
    case State::ReadyToRelaunch:
        return m_updater.releaseNotes();
    default:
        return {};
    }
}

bool UpdaterWindowPresenter::showsProgress() const {
    return state() == State::Checking || state() == State::Downloading || state() == State::Installing;
}

// Announced by progressChanged rather than changed, so a moving download does not make QML read
// the title, message and notes again.
double UpdaterWindowPresenter::progress() const {
    return m_updater.downloadFraction();
}

QString UpdaterWindowPresenter::closeTitle() const {
    switch (state()) {
    case State::Checking:
        return QCoreApplication::translate("UpdaterWindowPresenter", "Cancel");
    case State::UpdateAvailable:
        // An update this copy cannot install leaves nothing to postpone, hence "OK".
        return selfInstalls() ? QCoreApplication::translate("UpdaterWindowPresenter", "Later")
                              : QCoreApplication::translate("UpdaterWindowPresenter", "OK");
    case State::Downloading:
    case State::ReadyToRelaunch:
        return QCoreApplication::translate("UpdaterWindowPresenter", "Later");
    default:
        return QCoreApplication::translate("UpdaterWindowPresenter", "OK");
    }
}

void UpdaterWindowPresenter::install() {
    // QML and installIfAsked() both call this, so the condition is tested here and not left to the
    // button's visibility.
    if (!canInstall())
        return;
    if (m_installer)
        m_installer->installUpdate();
    else
        m_updater.installUpdate();
}

void UpdaterWindowPresenter::relaunch() {
    if (canRelaunch())
        m_installer->relaunch();
}

void UpdaterWindowPresenter::close() {
    // Only the checker is told. Once its window state is hidden, state() gives Hidden whatever the
    // installer reports.
    m_updater.dismiss();
}
