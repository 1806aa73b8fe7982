#pragma once

#include <QCoro/QCoroTask>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

class FileManager;
class UserUnitManager;

// The settings screen: the four switches as the preferences hold them (the same values the
// commands and the update run read), the install folder and whether runs need the window open.
class SettingsBackend : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the composition root")
    Q_PROPERTY(bool presented READ presented WRITE setPresented NOTIFY presentedChanged)
    Q_PROPERTY(bool autoUpdate READ autoUpdate NOTIFY changed)
    Q_PROPERTY(bool meteredUpdates READ meteredUpdates NOTIFY changed)
    Q_PROPERTY(bool updateNotifications READ updateNotifications NOTIFY changed)
    Q_PROPERTY(bool clientUpdateChecks READ clientUpdateChecks NOTIFY changed)
    Q_PROPERTY(QString autoUpdateLabel READ autoUpdateLabel CONSTANT)
    Q_PROPERTY(QString meteredUpdatesLabel READ meteredUpdatesLabel CONSTANT)
    Q_PROPERTY(QString updateNotificationsLabel READ updateNotificationsLabel CONSTANT)
    Q_PROPERTY(QString clientUpdateChecksLabel READ clientUpdateChecksLabel CONSTANT)
    Q_PROPERTY(QString installFolder READ installFolder CONSTANT)
    Q_PROPERTY(QString scheduleNote READ scheduleNote NOTIFY changed)
    Q_PROPERTY(QString statusMessage READ statusMessage NOTIFY changed)

public:
    // `files` and `units` outlive the backend.
    SettingsBackend(FileManager& files, UserUnitManager& units, QString installRoot, QObject* parent = nullptr);

    bool presented() const { return m_presented; }
    void setPresented(bool presented);

    bool autoUpdate() const;
    bool meteredUpdates() const;
    bool updateNotifications() const;
    bool clientUpdateChecks() const;
    QString autoUpdateLabel() const;
    QString meteredUpdatesLabel() const;
    QString updateNotificationsLabel() const;
    QString clientUpdateChecksLabel() const;
    // "~/Applications/Quorvane"
    QString installFolder() const;
    // Empty when the user manager starts the runs; else that they need the window open.
    QString scheduleNote() const;
    // Why the timer did not follow the switch; empty when it did.
    const QString& statusMessage() const { return m_statusMessage; }

    Q_INVOKABLE void setAutoUpdate(bool on);
    Q_INVOKABLE void setMeteredUpdates(bool on);
    Q_INVOKABLE void setUpdateNotifications(bool on);
    Q_INVOKABLE void setClientUpdateChecks(bool on);
    // The install folder in the file manager (made first when it is not there yet).
    Q_INVOKABLE void showInstallFolder();

Q_SIGNALS:
    void presentedChanged();
    void changed();

private:
    QCoro::Task<> applyAutoUpdate(bool on);

    FileManager& m_files;
    UserUnitManager& m_units;
    QString m_installRoot;
    bool m_presented = false;
    QString m_statusMessage;
};
