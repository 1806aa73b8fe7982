#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

class ClientUpdateChecker;
class ClientSelfUpdater;

// What the updater's own window shows for the updater's state, and its two buttons.
class UpdaterWindowPresenter : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the composition root")
    Q_PROPERTY(State state READ state NOTIFY changed)
    Q_PROPERTY(bool visible READ isVisible NOTIFY changed)
    Q_PROPERTY(QString title READ title NOTIFY changed)
    Q_PROPERTY(QString message READ message NOTIFY changed)
    Q_PROPERTY(QString releaseNotes READ releaseNotes NOTIFY changed)
    Q_PROPERTY(bool showsProgress READ showsProgress NOTIFY changed)
    Q_PROPERTY(double progress READ progress NOTIFY progressChanged)
    Q_PROPERTY(bool canInstall READ canInstall NOTIFY changed)
    Q_PROPERTY(QString closeTitle READ closeTitle NOTIFY changed)
    Q_PROPERTY(bool canRelaunch READ canRelaunch NOTIFY changed)

public:
    // Capitalised for QML, which reads enumeration keys only when they start with a capital.
    enum class State {
        Hidden,
        Checking,
        UpToDate,
        UpdateAvailable,
        Downloading,
        ReadyToInstall,
        Installing,
        ReadyToRelaunch,
        Failed
    };
    Q_ENUM(State)

    // With an `installer`, "Install Update" replaces this installation and offers "Relaunch Quorvane";
    // without one it ends at the verified download.
    UpdaterWindowPresenter(ClientUpdateChecker& updater, QString currentVersion, ClientSelfUpdater* installer = nullptr,
                           QObject* parent = nullptr);

    State state() const;
    bool isVisible() const { return state() != State::Hidden; }
    QString title() const;
    QString message() const;
    QString releaseNotes() const;
    bool showsProgress() const;
    double progress() const;
    // "Install Update" is offered: an update shows and this copy installs its own updates.
    bool canInstall() const;
    // Whether this copy installs its own updates; a system package is updated by its package manager.
    bool selfInstalls() const;
    bool canRelaunch() const { return state() == State::ReadyToRelaunch; }
    // "Cancel" while checking, "Later" while an update is offered or downloading, else "OK".
    QString closeTitle() const;

    Q_INVOKABLE void install();
    // The new-version prompt's "Install Update": the check about to start installs what it shows,
    // so that the window goes on to the download instead of asking a second time.
    void installWhenShown();
    // "Relaunch Quorvane": the new version starts and this one quits.
    Q_INVOKABLE void relaunch();
    // The window closes in any way: the updater is idle again.
    Q_INVOKABLE void close();

Q_SIGNALS:
    void changed();
    void progressChanged();

private:
    void installIfAsked();

    ClientUpdateChecker& m_updater;
    QString m_currentVersion;
    ClientSelfUpdater* m_installer;
    bool m_installWhenShown = false;
};
