/*
 * Keeps the stored switch for automatic updates and the service manager's timer in step, and turns
 * a refusal by the manager into a sentence to show.
 */
#include "AutoUpdateTimer.h"

#include "ClientSettings.h"
#include "platform/UserUnitManager.h"

#include <QCoreApplication>

QCoro::Task<std::optional<QString>> AutoUpdateTimer::setEnabled(UserUnitManager& manager, bool on) {
    // Stored before the manager is asked and not taken back if it refuses: AutoUpdateRun::facts()
    // reads this switch, so it counts for runs however they are started.
    ClientSettings::setValue(ClientSettings::Switch::autoUpdate, on);
    if (!manager.isAvailable())
        co_return std::nullopt;
    const std::optional<QString> problem = co_await manager.setTimerEnabled(QString::fromLatin1(timerUnit), on);
    if (!problem)
        co_return std::nullopt;
    //: %1 is the service manager's own words.
    co_return (on ? QCoreApplication::translate("AutoUpdateTimer", "Couldn’t start the update timer: %1")
                  : QCoreApplication::translate("AutoUpdateTimer", "Couldn’t stop the update timer: %1"))
        .arg(*problem);
}

QString AutoUpdateTimer::windowOnlyNote() {
    return QCoreApplication::translate("AutoUpdateTimer",
                                       "This session has no service manager to start updates, so apps update "
                                       "automatically only while the Quorvane window is open.");
}
