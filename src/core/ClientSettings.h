#pragma once

#include <QList>
#include <QString>

#include <optional>

// The member's settings: one switch each, kept in the preferences and read alike by the window,
// the commands and the update run.
namespace ClientSettings {
enum class Switch {
    autoUpdate,          // install every outdated shelf app by itself
    meteredUpdates,      // also on a metered connection
    updateNotifications, // tell what a run installed
    clientUpdateChecks,  // look for a new Quorvane at launch and daily
};

QList<Switch> switches();
// The preferences key ("autoUpdate.enabled").
QString preferenceKey(Switch setting);
// The command line's name ("auto-update").
QString commandName(Switch setting);
std::optional<Switch> fromCommandName(const QString& name);
// The settings screen's label ("Update apps automatically").
QString label(Switch setting);
bool defaultValue(Switch setting);

bool value(Switch setting);
void setValue(Switch setting, bool on);

// "on" or "off"; parsed back with the words the command line takes (on, off, true, false, yes,
// no, 1, 0), nothing for anything else.
QString valueText(bool on);
std::optional<bool> parseValue(const QString& text);
} // namespace ClientSettings
