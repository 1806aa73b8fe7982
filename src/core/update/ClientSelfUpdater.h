#pragma once

#include "ClientTree.h"
#include "ClientTreeUpdate.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <QStringList>

#include <functional>
#include <optional>

class ClientUpdateChecker;

// "Install Update" carried to the end: when this client is a user install, the checker downloads
// and verifies the release, the installed tree is replaced with it, and "Relaunch Quorvane" starts
// the new version with this one's arguments. A system package is left to the package manager and
// nothing is downloaded. Any failure leaves this version running and installed and says why.
class ClientSelfUpdater : public QObject {
    Q_OBJECT
    Q_PROPERTY(State state READ state NOTIFY stateChanged)
    Q_PROPERTY(QString message READ message NOTIFY stateChanged)
    Q_PROPERTY(double progress READ progress NOTIFY progressChanged)
    Q_PROPERTY(bool canInstall READ canInstall CONSTANT)

public:
    enum class State {
        idle,
        refused,         // a system package: message says to update it there
        downloading,     // progress 0…1
        installing,      // unpacking and swapping in
        readyToRelaunch, // "Relaunch Quorvane"
        failed,          // message says why; this version still runs
    };
    Q_ENUM(State)

    struct Options {
        std::optional<ClientTree> tree; // the running program's tree; nothing outside one
        QStringList arguments;          // what the new version starts with
        QString packageListFolder = QStringLiteral("/var/lib/dpkg/info");
        ClientTreeUpdate::FreeSpace freeSpace = ClientTreeUpdate::availableSpace;
    };
    // The tree around this process and its arguments.
    static Options standardOptions();

    ClientSelfUpdater(ClientUpdateChecker& checker, Options options, QObject* parent = nullptr);

    State state() const { return m_state; }
    QString message() const { return m_message; }
    double progress() const { return m_progress; }
    // Whether this copy may update itself (a user install).
    bool canInstall() const;
    // How this copy is updated when it cannot update itself (by the system's package manager);
    // empty when it can.
    QString howUpdated() const;

    // "Install Update" for the update the checker shows.
    Q_INVOKABLE void installUpdate();
    // "Relaunch Quorvane": starts the new version; this process then quits. Before it starts,
    // `aboutToRelaunch` lets this instance step aside; `relaunchFailed` when it could not start.
    Q_INVOKABLE void relaunch();

    // The new version has started: the kept previous version goes.
    static void confirmStarted(const std::optional<ClientTree>& tree);

Q_SIGNALS:
    void stateChanged();
    void progressChanged();
    void aboutToRelaunch();
    void relaunchFailed();

private:
    void followChecker();
    QCoro::Task<> applyDownload(QString file);
    void setState(State state, const QString& message = {});

    ClientUpdateChecker& m_checker;
    Options m_options;
    State m_state = State::idle;
    QString m_message;
    double m_progress = 0;
};
