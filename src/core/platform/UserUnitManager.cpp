/*
 * Switches a systemd user timer on or off in three D-Bus calls: change the unit files, reload the
 * manager, start or stop the unit. An error reply ends the sequence and its text becomes the
 * result; an empty optional means that no call returned an error. Steps already done are not
 * undone when a later one fails.
 */
#include "UserUnitManager.h"

#include <QCoro/QCoroDBusPendingCall>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusPendingReply>

namespace {
const QString systemd = QStringLiteral("org.freedesktop.systemd1");

QDBusMessage managerCall(const QString& method) {
    return QDBusMessage::createMethodCall(systemd, QStringLiteral("/org/freedesktop/systemd1"),
                                          QStringLiteral("org.freedesktop.systemd1.Manager"), method);
}
} // namespace

bool SystemdUserUnitManager::isAvailable() {
    // The order matters: interface() is null without a connection. A failed query yields false
    // from value().
    return m_bus.isConnected() && m_bus.interface() && m_bus.interface()->isServiceRegistered(systemd).value();
}

QCoro::Task<std::optional<QString>> SystemdUserUnitManager::setTimerEnabled(QString timer, bool enabled) {
    if (!isAvailable())
        co_return QStringLiteral("no user service manager");
    QDBusMessage files = managerCall(enabled ? QStringLiteral("EnableUnitFiles") : QStringLiteral("DisableUnitFiles"));
    // The arguments are positional. `false` asks for a lasting change instead of one until reboot;
    // the third, which only enabling takes, lets conflicting links be replaced.
    files << QStringList{timer} << false;
    if (enabled)
        files << true;
    // One call after another, each awaited on its own line.
    const QDBusPendingCall changed = m_bus.asyncCall(files, callTimeoutMs);
    const QDBusMessage changedReply = co_await changed;
    if (changedReply.type() == QDBusMessage::ErrorMessage)
        co_return changedReply.errorMessage();
    // The manager has to reread its unit files before it acts on the changed ones.
    const QDBusPendingCall reloaded = m_bus.asyncCall(managerCall(QStringLiteral("Reload")), callTimeoutMs);
    const QDBusMessage reloadReply = co_await reloaded;
    if (reloadReply.type() == QDBusMessage::ErrorMessage)
        co_return reloadReply.errorMessage();
    QDBusMessage unit = managerCall(enabled ? QStringLiteral("StartUnit") : QStringLiteral("StopUnit"));
    // "replace" lets this job supersede a conflicting queued one. The reply comes once the job is
    // queued, not when it has finished.
    unit << timer << QStringLiteral("replace");
    const QDBusPendingCall started = m_bus.asyncCall(unit, callTimeoutMs);
    const QDBusMessage unitReply = co_await started;
    if (unitReply.type() == QDBusMessage::ErrorMessage)
        co_return unitReply.errorMessage();
    co_return std::nullopt;
}

UserUnitManager& UserUnitManager::system() {
    static SystemdUserUnitManager manager(QDBusConnection::sessionBus());
    return manager;
}
