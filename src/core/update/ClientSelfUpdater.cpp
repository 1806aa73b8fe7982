/*
 * Carries one update from download to restart as a state machine that follows the checker's window
 * state. installUpdate sets the checker going, followChecker turns its signals into this object's
 * states, and applyDownload replaces the tree on a worker thread. Only the readyToRelaunch state
 * that follows lets relaunch start the new program. State and message change together in setState,
 * which also tells the listeners.
 */
#include "ClientSelfUpdater.h"

#include "ClientUpdateChecker.h"

#include <QCoreApplication>
#include <QCoro/QCoroFuture>
#include <QFile>
#include <QProcess>
#include <QtConcurrent>

namespace {
QString systemPackageMessage() {
    return QCoreApplication::translate("ClientSelfUpdater",
                                       "Quorvane was installed by your system’s package manager. Update it there.");
}

QString notInstalledMessage() {
    return QCoreApplication::translate("ClientSelfUpdater",
                                       "This copy of Quorvane isn’t installed, so it can’t update itself.");
}
} // namespace

ClientSelfUpdater::Options ClientSelfUpdater::standardOptions() {
    Options options;
    options.tree = ClientTree::around(QCoreApplication::applicationFilePath());
    // The first argument is the program's own name; relaunch passes the executable separately, so
    // only the rest is kept.
    options.arguments = QCoreApplication::arguments().mid(1);
    return options;
}

ClientSelfUpdater::ClientSelfUpdater(ClientUpdateChecker& checker, Options options, QObject* parent)
    : QObject(parent)
    , m_checker(checker)
    , m_options(std::move(options)) {
    connect(&m_checker, &ClientUpdateChecker::windowStateChanged, this, &ClientSelfUpdater::followChecker);
    connect(&m_checker, &ClientUpdateChecker::downloadFractionChanged, this, [this] {
        if (m_state != State::downloading)
            return;
        m_progress = m_checker.downloadFraction();
        Q_EMIT progressChanged();
    });
}

bool ClientSelfUpdater::canInstall() const {
    // The tree is tested first because a program running outside an installed tree has none to ask
    // for its ownership.
    return m_options.tree && m_options.tree->ownership(m_options.packageListFolder) == ClientTree::Ownership::user;
}

QString ClientSelfUpdater::howUpdated() const {
    if (!m_options.tree)
        return notInstalledMessage();
    return canInstall() ? QString() : systemPackageMessage();
}

void ClientSelfUpdater::installUpdate() {
    // A repeated click must not start a second run over one in progress, nor replace a tree that
    // is already waiting for its relaunch.
    if (m_state == State::downloading || m_state == State::installing || m_state == State::readyToRelaunch)
        return;
    if (!m_options.tree)
        return setState(State::failed, notInstalledMessage());
    if (!canInstall())
        return setState(State::refused, systemPackageMessage());
    m_progress = 0;
    Q_EMIT progressChanged();
    // Set before the checker is asked, because followChecker ignores the checker's progress in any
    // other state.
    setState(State::downloading);
    m_checker.installUpdate();
    if (m_checker.windowState() != ClientUpdateChecker::WindowState::downloading)
        setState(State::idle); // nothing to install
}

void ClientSelfUpdater::followChecker() {
    const ClientUpdateChecker::WindowState window = m_checker.windowState();
    // A refusal or failure stays on show until the window closes or a new check begins.
    if ((m_state == State::refused || m_state == State::failed) &&
        (window == ClientUpdateChecker::WindowState::hidden || window == ClientUpdateChecker::WindowState::checking))
        return setState(State::idle);
    if (m_state != State::downloading)
        return;
    switch (window) {
    case ClientUpdateChecker::WindowState::downloading:
        return;
    case ClientUpdateChecker::WindowState::readyToInstall:
        // The task starts at once and is not awaited. It reaches the installing state before its
        // first suspension, so later window changes no longer touch this run; the outcome arrives
        // through setState.
        applyDownload(m_checker.downloadedFile());
        return;
    case ClientUpdateChecker::WindowState::failed:
        return setState(State::failed, m_checker.statusMessage());
    default:
        return setState(State::idle); // the window was closed, or a new check began
    }
}

QCoro::Task<> ClientSelfUpdater::applyDownload(QString file) {
    setState(State::installing);
    // The worker gets copies of the tree and the other inputs, since it may still be running after
    // this object is gone.
    const ClientTree tree = *m_options.tree;
    // This object can be destroyed while the coroutine is suspended, so no member may be used
    // after the wait until this pointer has been checked.
    QPointer<ClientSelfUpdater> self(this);
    QFuture<Result<QString, ClientTreeUpdate::Failure>> applying =
        QtConcurrent::run([tree, file, release = m_checker.availableRelease(), freeSpace = m_options.freeSpace] {
            return ClientTreeUpdate::apply(tree, file, release, freeSpace);
        });
    const Result<QString, ClientTreeUpdate::Failure> installed = co_await applying;
    // The download goes on success and on failure alike, and before the check below, so that it is
    // also removed when this object no longer exists.
    QFile::remove(file);
    if (!self)
        co_return;
    if (!installed)
        co_return setState(State::failed, installed.error().message);
    setState(State::readyToRelaunch, QCoreApplication::translate("ClientSelfUpdater", "Quorvane %1 is installed.")
                                         .arg(m_checker.availableVersion()));
}

void ClientSelfUpdater::relaunch() {
    if (m_state != State::readyToRelaunch)
        return;
    Q_EMIT aboutToRelaunch();
    const ClientTree tree = *m_options.tree;
    // The swap has put the new version at the same path, so this starts the new program although
    // the old one is still running.
    if (QProcess::startDetached(tree.executable(), m_options.arguments)) {
        // This only asks the event loop to end, so the return is needed to keep the running code
        // out of the failure path below.
        QCoreApplication::quit();
        return;
    }
    // The old version goes back in place before anyone hears of the failure. Whether that worked
    // decides only the message; the state becomes failed either way.
    const auto restored = ClientTreeUpdate::restorePrevious(tree);
    Q_EMIT relaunchFailed();
    setState(State::failed,
             restored ? QCoreApplication::translate("ClientSelfUpdater",
                                                    "The new version couldn’t be started, so this one stays installed.")
                      : QCoreApplication::translate("ClientSelfUpdater", "The new version couldn’t be started. %1")
                            .arg(restored.error().message));
}

void ClientSelfUpdater::confirmStarted(const std::optional<ClientTree>& tree) {
    if (tree)
        ClientTreeUpdate::forgetPrevious(*tree);
}

void ClientSelfUpdater::setState(State state, const QString& message) {
    // The same state with a different message still counts as a change. Both members are set
    // before the one signal they share, so a listener reads a matching pair, and leaving out the
    // message clears the old one.
    if (m_state == state && m_message == message)
        return;
    m_state = state;
    m_message = message;
    Q_EMIT stateChanged();
}
