#pragma once

#include "ClientUpdateError.h"
#include "Result.h"
#include "UpdateFeedItem.h"
#include "platform/Clock.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <QUrl>

#include <chrono>
#include <memory>
#include <optional>

class QNetworkAccessManager;
class UpdateDownload;

// Checks for new versions of the client: reads the update feed at launch and then daily (scheduled
// checks, whose finds it leaves to the client as a gentle reminder unless told to show them
// itself), runs user-initiated checks that show its own window, and downloads and verifies an
// update. Its window reads the state below; what it finds and does is announced by its signals,
// emitted on the main thread.
class ClientUpdateChecker : public QObject {
    Q_OBJECT

public:
    // What the checker's window shows; hidden between sessions.
    enum class WindowState { hidden, checking, upToDate, updateAvailable, downloading, readyToInstall, failed };
    Q_ENUM(WindowState)

    struct Configuration {
        QUrl feedURL;
        QString publicKeyLine;
        QString currentBuild;
        QString downloadFolder;
        // Whether an update found by a scheduled check opens the checker's own window; otherwise
        // it is left to the client.
        bool showsScheduledFinds = false;
    };
    // The feed and key of UpdateSettings, this client's build, the cache's updates folder.
    static Configuration standardConfiguration();

    // Feed and downloads go through `network`; checks are scheduled on `clock`. Both outlive the
    // checker.
    ClientUpdateChecker(Configuration configuration, QNetworkAccessManager& network, Clock& clock,
                        QObject* parent = nullptr);
    ~ClientUpdateChecker() override;

    // The time between scheduled checks.
    static constexpr std::chrono::milliseconds checkInterval = std::chrono::hours(24);

    // Schedules a check as soon as the event loop runs, then one every checkInterval.
    void startScheduledChecks();
    bool isStarted() const { return m_scheduled; }
    // A user-initiated check: the window opens at once and shows what the check finds.
    Q_INVOKABLE void checkForUpdates();
    // A scheduled check; dropped unless the checker is idle.
    void checkForUpdatesInBackground();
    bool isChecking() const { return m_checking; }
    // Neither a check nor a download runs. A session ends when its check has found an update or
    // none, or when the user dismisses it; the window may still show its outcome.
    bool isIdle() const { return !m_checking && m_windowState != WindowState::downloading; }

    // The feed alone: the newest release newer than this client, nothing when up to date.
    QCoro::Task<Result<std::optional<UpdateFeedItem>, ClientUpdateError>> findUpdate();

    WindowState windowState() const { return m_windowState; }
    QString availableVersion() const;
    QString releaseNotes() const;
    QString statusMessage() const { return m_statusMessage; }
    double downloadFraction() const { return m_downloadFraction; }
    // The verified download, once windowState is readyToInstall.
    QString downloadedFile() const { return m_downloadedFile; }
    // The signed statement of the update shown ("Quorvane 2.4 (118)"); empty without one.
    QString availableRelease() const;

    // "Install Update": downloads the shown update and checks its signature.
    Q_INVOKABLE void installUpdate();
    // "Later", or the window closed: ends the session (a running download stops).
    Q_INVOKABLE void dismiss();

Q_SIGNALS:
    void windowStateChanged();
    void downloadFractionChanged();
    // A check found `item`, newer than this client.
    void updateFound(const UpdateFeedItem& item);
    // A check found nothing newer, or failed with `error`.
    void noUpdateFound(std::optional<ClientUpdateError> error);
    // About to show `item`: in the checker's own window when `shownByChecker`, otherwise it is left
    // to the client.
    void aboutToShowUpdate(bool shownByChecker, const UpdateFeedItem& item);
    // The user has turned to the update in the checker's window.
    void userTurnedToUpdate(const UpdateFeedItem& item);
    // The session is about to end: the window closes.
    void aboutToFinishSession();

private:
    QCoro::Task<> runCheck(quint64 generation);
    QCoro::Task<> runInstall(quint64 generation);
    void showUpdate(const UpdateFeedItem& item, bool userInitiated);
    void setWindowState(WindowState state, const QString& message = {});
    void setDownloadFraction(double fraction);

    Configuration m_configuration;
    QNetworkAccessManager& m_network;
    std::unique_ptr<ClockTimer> m_schedule; // counts the machine's sleep too: "daily" means a day of real time
    bool m_scheduled = false;
    quint64 m_generation = 0;
    quint64 m_checkGeneration = 0; // of the check that m_checking stands for
    bool m_checking = false;
    bool m_userInitiated = false;
    std::optional<UpdateFeedItem> m_item;
    WindowState m_windowState = WindowState::hidden;
    QString m_statusMessage;
    double m_downloadFraction = 0;
    QString m_downloadedFile;
    QPointer<UpdateDownload> m_download;
};
