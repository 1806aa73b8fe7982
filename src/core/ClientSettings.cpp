/*
 * Keeps the on/off settings in one table that ties each switch to its preferences key,
 * command-line name and default, so lookups by switch and by name walk the same rows. Values are
 * not cached here: a read asks QSettings and falls back to the default when nothing usable is
 * stored. Labels stand apart from the table, in a switch over the same enumerators.
 */
#include "ClientSettings.h"

#include <QCoreApplication>
#include <QSettings>

namespace {
struct Entry {
    ClientSettings::Switch setting;
    const char* key;
    const char* command;
    bool defaultValue;
};

// The key is where a choice is stored: under a changed key, earlier choices are no longer found
// and the default applies. switches() returns the rows in this order.
constexpr Entry entries[] = {
    {ClientSettings::Switch::autoUpdate, "autoUpdate.enabled", "auto-update", true},
    {ClientSettings::Switch::meteredUpdates, "autoUpdate.onMetered", "metered-updates", false},
    {ClientSettings::Switch::updateNotifications, "autoUpdate.notify", "update-notifications", true},
    {ClientSettings::Switch::clientUpdateChecks, "clientUpdate.automaticChecks", "client-update-checks", true},
};

const Entry& entry(ClientSettings::Switch setting) {
    for (const Entry& candidate : entries) {
        if (candidate.setting == setting)
            return candidate;
    }
    // Reaching this is undefined behaviour, so a new enumerator needs a row above as well as a
    // case in label().
    Q_UNREACHABLE();
}
} // namespace

QList<ClientSettings::Switch> ClientSettings::switches() {
    QList<Switch> all;
    for (const Entry& candidate : entries)
        all.append(candidate.setting);
    return all;
}

QString ClientSettings::preferenceKey(Switch setting) {
    return QString::fromLatin1(entry(setting).key);
}

QString ClientSettings::commandName(Switch setting) {
    return QString::fromLatin1(entry(setting).command);
}

std::optional<ClientSettings::Switch> ClientSettings::fromCommandName(const QString& name) {
    for (const Entry& candidate : entries) {
        if (name == QLatin1String(candidate.command))
            return candidate.setting;
    }
    return std::nullopt;
}

QString ClientSettings::label(Switch setting) {
    switch (setting) {
    case Switch::autoUpdate:
        return QCoreApplication::translate("ClientSettings", "Update apps automatically");
    case Switch::meteredUpdates:
        return QCoreApplication::translate("ClientSettings", "Also on metered connections");
    case Switch::updateNotifications:
        return QCoreApplication::translate("ClientSettings", "Notify me about updates");
    case Switch::clientUpdateChecks:
        return QCoreApplication::translate("ClientSettings", "Check for Quorvane updates automatically");
    }
    Q_UNREACHABLE();
}

bool ClientSettings::defaultValue(Switch setting) {
    return entry(setting).defaultValue;
}

bool ClientSettings::value(Switch setting) {
    const QVariant stored = QSettings().value(preferenceKey(setting));
    // A value of another type than a switch's (edited by hand) counts as absent.
    if (stored.typeId() == QMetaType::Bool)
        return stored.toBool();
    // INI storage hands a bool back as text once the file is read again, so "true" is parsed here.
    // An edited "off" gives false; "maybe" parses to nothing and ends at the default.
    if (stored.typeId() == QMetaType::QString) {
        if (const auto parsed = parseValue(stored.toString()))
            return *parsed;
    }
    return defaultValue(setting);
}

void ClientSettings::setValue(Switch setting, bool on) {
    QSettings settings;
    settings.setValue(preferenceKey(setting), on);
    settings.sync();
}

QString ClientSettings::valueText(bool on) {
    return on ? QStringLiteral("on") : QStringLiteral("off");
}

// " Yes " gives true; an unknown word gives nothing rather than false, so that value() can tell it
// from a stored "off".
std::optional<bool> ClientSettings::parseValue(const QString& text) {
    const QString word = text.trimmed().toLower();
    if (word == u"on" || word == u"true" || word == u"yes" || word == u"1")
        return true;
    if (word == u"off" || word == u"false" || word == u"no" || word == u"0")
        return false;
    return std::nullopt;
}
