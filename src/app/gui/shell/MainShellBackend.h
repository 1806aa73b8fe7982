#pragma once

#include "ShellNavigation.h"
#include "gui/account/AccountPresenter.h"
#include "gui/notifications/NotificationListModel.h"
#include "notifications/AppNotificationAction.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

#include <chrono>

class AuthSession;
class CatalogStore;
class NotificationsViewModel;
struct PlatformServices;

// The main shell's decisions: what the detail area shows, the chips' state, the notification
// actions and when the catalog and the notification list are read again. One per window.
class MainShellBackend : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the composition root")
    Q_PROPERTY(ShellNavigation* navigation READ navigation CONSTANT)
    Q_PROPERTY(AccountPresenter* account READ account CONSTANT)
    Q_PROPERTY(NotificationListModel* notificationRows READ notificationRows CONSTANT)
    Q_PROPERTY(bool showNotifications READ showNotifications WRITE setShowNotifications NOTIFY showNotificationsChanged)
    Q_PROPERTY(bool reduceMotion READ reduceMotion CONSTANT)
    Q_PROPERTY(QString serviceMessage READ serviceMessage NOTIFY serviceMessageChanged)

public:
    // How long entitlements read from the service are trusted when the window comes back.
    static constexpr std::chrono::seconds entitlementsLifetime = std::chrono::minutes(10);

    // All of them outlive the shell.
    MainShellBackend(AuthSession& session, CatalogStore& catalog, NotificationsViewModel& notifications,
                     PlatformServices& services, QObject* parent = nullptr);
    // The shell is gone: the install-folder watch stops with it.
    ~MainShellBackend() override;

    ShellNavigation* navigation() { return &m_navigation; }
    AccountPresenter* account() { return &m_account; }
    NotificationListModel* notificationRows() { return &m_rows; }
    bool showNotifications() const { return m_showNotifications; }
    void setShowNotifications(bool show);
    bool reduceMotion() const;
    // Why nothing new loads while the service cannot be reached; empty while it answers.
    QString serviceMessage() const;
    // "Retry" of the offline bar: every request that failed is tried again now.
    Q_INVOKABLE void retryService();

    // The shell is on screen for the first time.
    Q_INVOKABLE void shown();
    // The explore screen appears: the installed apps are read again and watched, and the shelf is
    // asked for.
    Q_INVOKABLE void exploreShown();
    // The application became active again.
    void activated();
    // A row of the panel was picked: it is marked read, the panel closes, its action runs.
    Q_INVOKABLE void pickNotification(const QString& id);
    // The notification's action, after the panel has closed.
    void handleNotificationAction(AppNotificationAction action);
    // "Check for Updates…", also the update prompt's "Update".
    Q_INVOKABLE void checkForUpdates();
    // The new-version prompt's "Install Update": the updater's window checks and goes straight on
    // to the download.
    Q_INVOKABLE void installClientUpdate();

Q_SIGNALS:
    void showNotificationsChanged();
    void serviceMessageChanged();
    // The notification list should be derived again from the live state.
    void notificationsRefreshRequested();
    // "Check for Updates…", from the command, a notification or the update prompt.
    void checkForUpdatesRequested();
    void installClientUpdateRequested();

private:
    void reloadCatalog(bool restartWatch);
    void refreshCatalog(bool restartWatch);

    AuthSession& m_session;
    CatalogStore& m_catalog;
    PlatformServices& m_services;
    NotificationListModel m_rows;
    AccountPresenter m_account;
    ShellNavigation m_navigation;
    bool m_showNotifications = false;
};
