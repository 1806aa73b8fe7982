/*
 * Reads and writes the update switches through ClientSettings and keeps no copy of them, so each
 * getter gives the stored value of the moment. Three setters write and announce at once, while the
 * automatic update switch goes through AutoUpdateTimer and announces once that has answered. One
 * signal, changed, covers the switches, the note and the status message, so QML reads them all
 * again together.
 */
#include "SettingsBackend.h"

#include "ClientSettings.h"
#include "autoupdate/AutoUpdateTimer.h"
#include "install/AppInstaller.h"
#include "platform/FileManager.h"
#include "platform/UserUnitManager.h"

#include <QDir>
#include <QPointer>

using ClientSettings::Switch;

SettingsBackend::SettingsBackend(FileManager& files, UserUnitManager& units, QString installRoot, QObject* parent)
    : QObject(parent)
    , m_files(files)
    , m_units(units)
    , m_installRoot(std::move(installRoot)) {}

void SettingsBackend::setPresented(bool presented) {
    if (m_presented == presented)
        return;
    m_presented = presented;
    // Another window or a command may have changed them meanwhile.
    if (presented)
        Q_EMIT changed();
    Q_EMIT presentedChanged();
}

bool SettingsBackend::autoUpdate() const {
    return ClientSettings::value(Switch::autoUpdate);
}

bool SettingsBackend::meteredUpdates() const {
    return ClientSettings::value(Switch::meteredUpdates);
}

bool SettingsBackend::updateNotifications() const {
    return ClientSettings::value(Switch::updateNotifications);
}

bool SettingsBackend::clientUpdateChecks() const {
    return ClientSettings::value(Switch::clientUpdateChecks);
}

QString SettingsBackend::autoUpdateLabel() const {
    return ClientSettings::label(Switch::autoUpdate);
}

QString SettingsBackend::meteredUpdatesLabel() const {
    return ClientSettings::label(Switch::meteredUpdates);
}

QString SettingsBackend::updateNotificationsLabel() const {
    return ClientSettings::label(Switch::updateNotifications);
}

QString SettingsBackend::clientUpdateChecksLabel() const {
    return ClientSettings::label(Switch::clientUpdateChecks);
}

QString SettingsBackend::installFolder() const {
    return AppInstaller::displayPath(m_installRoot);
}

QString SettingsBackend::scheduleNote() const {
    // The user manager is asked on each read, so the note follows its availability whenever
    // changed goes out.
    return m_units.isAvailable() ? QString() : AutoUpdateTimer::windowOnlyNote();
}

void SettingsBackend::setAutoUpdate(bool on) {
    // The task is dropped here: the coroutine runs on by itself and reports through statusMessage.
    applyAutoUpdate(on);
}

QCoro::Task<> SettingsBackend::applyAutoUpdate(bool on) {
    // The backend may be destroyed while the timer is being set; the pointer is then null and no
    // member may be touched after the wait.
    QPointer<SettingsBackend> self(this);
    const std::optional<QString> problem = co_await AutoUpdateTimer::setEnabled(m_units, on);
    if (!self)
        co_return;
    // Success clears the message of an earlier failure. The signal goes out in both cases, so the
    // switch shows the stored value again even when the change was refused.
    m_statusMessage = problem.value_or(QString());
    Q_EMIT changed();
}

void SettingsBackend::setMeteredUpdates(bool on) {
    ClientSettings::setValue(Switch::meteredUpdates, on);
    Q_EMIT changed();
}

void SettingsBackend::setUpdateNotifications(bool on) {
    ClientSettings::setValue(Switch::updateNotifications, on);
    Q_EMIT changed();
}

void SettingsBackend::setClientUpdateChecks(bool on) {
    ClientSettings::setValue(Switch::clientUpdateChecks, on);
    Q_EMIT changed();
}

void SettingsBackend::showInstallFolder() {
    // Missing parent folders are made as well, and an existing folder stays as it is.
    QDir().mkpath(m_installRoot);
    m_files.showItem(m_installRoot);
}
