/*
 * Turns the updater's window state into the texts, progress and button title of the update window.
 * It stores no state of its own: each getter asks the updater again, and the updater's signals are
 * passed on so that readers know when to ask. The buttons go the other way, as calls to the
 * updater.
 */
#include "UpdaterWindowPresenter.h"

#include "update/ClientUpdater.h"

UpdaterWindowPresenter::UpdaterWindowPresenter(ClientUpdater& updater, QString currentVersion, QObject* parent)
    : QObject(parent)
    , m_updater(updater)
    , m_currentVersion(std::move(currentVersion)) {
    // The download fraction has its own signal, so a step of progress alone does not emit
    // `changed`.
    connect(&m_updater, &ClientUpdater::windowStateChanged, this, &UpdaterWindowPresenter::changed);
    connect(&m_updater, &ClientUpdater::downloadFractionChanged, this, &UpdaterWindowPresenter::progressChanged);
}

// There is no default label, so a compiler can warn when a new window state is not handled.
// Running past the switch is undefined behaviour, so a new state needs its case here.
UpdaterWindowPresenter::State UpdaterWindowPresenter::state() const {
    switch (m_updater.windowState()) {
    case ClientUpdater::WindowState::hidden:
        return State::Hidden;
    case ClientUpdater::WindowState::checking:
        return State::Checking;
    case ClientUpdater::WindowState::upToDate:
        return State::UpToDate;
    case ClientUpdater::WindowState::updateAvailable:
        return State::UpdateAvailable;
    case ClientUpdater::WindowState::downloading:
        return State::Downloading;
    case ClientUpdater::WindowState::readyToInstall:
        return State::ReadyToInstall;
    case ClientUpdater::WindowState::failed:
        return State::Failed;
    }
    Q_UNREACHABLE();
}

// The available version stays in the title from the offer until the update is ready: with "2.1"
// all three states say "Quorvane 2.1 is available".
QString UpdaterWindowPresenter::title() const {
    switch (state()) {
    case State::Hidden:
        return {};
    case State::Checking:
        return QStringLiteral("Checking for updates…");
    case State::UpToDate:
        return QStringLiteral("Quorvane is up to date.");
    case State::UpdateAvailable:
    case State::Downloading:
    case State::ReadyToInstall:
        return QStringLiteral("Quorvane %1 is available").arg(m_updater.availableVersion());
    case State::Failed:
        return QStringLiteral("Update error");
    }
    Q_UNREACHABLE();
}

// The last two states show the updater's own status text, since only the updater knows the
// details.
QString UpdaterWindowPresenter::message() const {
    switch (state()) {
    case State::Hidden:
    case State::Checking:
        return {};
    case State::UpToDate:
        return QStringLiteral("Version %1 is the newest version available.").arg(m_currentVersion);
    case State::UpdateAvailable:
        return QStringLiteral("You have version %1. Would you like to install the update now?").arg(m_currentVersion);
    case State::Downloading:
        return QStringLiteral("Downloading…");
    case State::ReadyToInstall:
    case State::Failed:
        return m_updater.statusMessage();
    }
    Q_UNREACHABLE();
}

QString UpdaterWindowPresenter::releaseNotes() const {
    switch (state()) {
    case State::UpdateAvailable:
    case State::Downloading:
    case State::ReadyToInstall:
        return m_updater.releaseNotes();
    default:
        return {};
    }
}

// Checking counts too, although the fraction is that of a download.
bool UpdaterWindowPresenter::showsProgress() const {
    return state() == State::Checking || state() == State::Downloading;
}

// Passed on in every state; showsProgress tells whether it is meant to be seen.
double UpdaterWindowPresenter::progress() const {
    return m_updater.downloadFraction();
}

// Only the wording depends on the state: whichever title is shown, close makes the same dismiss
// call.
QString UpdaterWindowPresenter::closeTitle() const {
    switch (state()) {
    case State::Checking:
        return QStringLiteral("Cancel");
    case State::UpdateAvailable:
    case State::Downloading:
        return QStringLiteral("Later");
    default:
        return QStringLiteral("OK");
    }
}

// The condition is tested again at the call, so a request in a state that does not allow
// installing is ignored.
void UpdaterWindowPresenter::install() {
    if (canInstall())
        m_updater.installUpdate();
}

void UpdaterWindowPresenter::close() {
    m_updater.dismiss();
}
