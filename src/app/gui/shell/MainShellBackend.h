#pragma once

#include "AccountPresenter.h"
#include "NotificationListModel.h"
#include "ShellNavigation.h"
#include "notifications/AppNotificationAction.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

#include <chrono>
#include <functional>

class AppDelegate;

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

    explicit MainShellBackend(AppDelegate& delegate, QObject* parent = nullptr);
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
    // The application became active again.
    void activated();
    // A row of the panel was picked: it is marked read, the panel closes, its action runs.
    Q_INVOKABLE void pickNotification(const QString& id);
    // The notification's action, after the panel has closed.
    void handleNotificationAction(AppNotificationAction action);
    // "Check for Updates…", also from the update prompt.
    Q_INVOKABLE void checkForUpdates();
    // The update prompt's "Update".
    Q_INVOKABLE void updateFromPrompt();

Q_SIGNALS:
    void showNotificationsChanged();
    void serviceMessageChanged();

private:
    void refreshCatalog(bool restartWatch);

    AppDelegate& m_delegate;
    NotificationListModel m_rows;
    AccountPresenter m_account;
    ShellNavigation m_navigation;
    bool m_showNotifications = false;
};
