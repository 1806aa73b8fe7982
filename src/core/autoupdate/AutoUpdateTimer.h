#pragma once

#include <QCoro/QCoroTask>
#include <QString>

#include <optional>

class UserUnitManager;

// The user manager's timer that starts a run every few hours while no window is open. The switch
// "Update apps automatically" turns it on and off; without a user manager the window runs the
// same run while it is open.
namespace AutoUpdateTimer {
inline const char* const timerUnit = "quorvane-auto-update.timer";

// Stores the switch and makes the timer follow it. Why the timer could not follow, or nothing
// (also when there is no user manager: the switch alone then decides).
QCoro::Task<std::optional<QString>> setEnabled(UserUnitManager& manager, bool on);
// What the settings say where there is no user manager.
QString windowOnlyNote();
} // namespace AutoUpdateTimer
