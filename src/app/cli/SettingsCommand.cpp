/*
 * Lists, shows or changes the client's settings, depending on whether the command gets no, one or
 * two operands. The on/off switches come from ClientSettings, while the install folder is added by
 * hand as a read-only entry, so it needs its own branch wherever settings are named, listed or
 * looked up. Each branch ends the command itself, which lets the later ones rely on the name and
 * value checked before them.
 */
#include "Commands.h"
#include "Options.h"

#include "ClientSettings.h"
#include "PlatformServices.h"
#include "TerminalText.h"

#include "autoupdate/AutoUpdateTimer.h"
#include "install/AppInstaller.h"
#include "platform/UserUnitManager.h"

#include <QCoreApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>

namespace {
const QString installFolderName = QStringLiteral("install-folder");

// Feeds the "unknown setting" message. The install folder is appended because it is not one of the
// switches.
QStringList settingNames() {
    QStringList names;
    for (const ClientSettings::Switch setting : ClientSettings::switches())
        names.append(ClientSettings::commandName(setting));
    names.append(installFolderName);
    return names;
}

// JSON carries the switch values and the install root as they are; the text form uses worded
// values and the display path. Both ask the unit manager, but the text mentions it only when it is
// unavailable.
int list(CommandIO& io, bool json) {
    if (json) {
        QJsonObject object;
        for (const ClientSettings::Switch setting : ClientSettings::switches())
            object.insert(ClientSettings::commandName(setting), ClientSettings::value(setting));
        object.insert(installFolderName, io.services().installRoot);
        object.insert(QStringLiteral("scheduled-by-system"), UserUnitManager::system().isAvailable());
        io.out() << QJsonDocument(object).toJson(QJsonDocument::Indented);
        return ExitSuccess;
    }
    for (const ClientSettings::Switch setting : ClientSettings::switches()) {
        // leftJustified pads without cutting: a name longer than 22 characters stays whole and
        // pushes its row to the right.
        io.out() << ClientSettings::commandName(setting).leftJustified(22)
                 << ClientSettings::valueText(ClientSettings::value(setting)).leftJustified(5)
                 << ClientSettings::label(setting) << '\n';
    }
    io.out() << installFolderName.leftJustified(22)
             << TerminalText::plain(AppInstaller::displayPath(io.services().installRoot)) << '\n';
    if (!UserUnitManager::system().isAvailable())
        io.out() << '\n' << AutoUpdateTimer::windowOnlyNote() << '\n';
    return ExitSuccess;
}

QCoro::Task<int> settings(CommandIO& io, QStringList arguments) {
    const Options options(arguments, {QStringLiteral("--json")});
    if (const int status = checkOptions(io, QStringLiteral("settings"), options, 0, 2); status >= 0)
        co_return status;
    const QStringList& operands = options.operands();
    // `--json` is consulted only here; with a KEY the answer is plain text.
    if (operands.isEmpty())
        co_return list(io, options.has(QStringLiteral("--json")));
    const QString& name = operands.first();
    // This has to come before fromCommandName, since the folder is no ClientSettings::Switch. One
    // operand prints the path, and a second one is refused whatever its value.
    if (name == installFolderName) {
        if (operands.size() == 1) {
            io.out() << TerminalText::plain(io.services().installRoot) << '\n';
            co_return ExitSuccess;
        }
        co_return io.usageError(
            QStringLiteral("settings"),
            QCoreApplication::translate("SettingsCommand", "the install folder is set with QUORVANE_INSTALL_ROOT."));
    }
    const auto setting = ClientSettings::fromCommandName(name);
    if (!setting) {
        //: %1 is what was typed, %2 the list of settings.
        co_return io.usageError(QStringLiteral("settings"),
                                QCoreApplication::translate("SettingsCommand", "unknown setting “%1”. Settings: %2.")
                                    .arg(TerminalText::plain(name), settingNames().join(QStringLiteral(", "))));
    }
    if (operands.size() == 1) {
        io.out() << ClientSettings::valueText(ClientSettings::value(*setting)) << '\n';
        co_return ExitSuccess;
    }
    // `on` is empty when the text cannot be read and holds false for off, so the check below asks
    // whether there is a value, not what it is.
    const auto on = ClientSettings::parseValue(operands.at(1));
    if (!on) {
        //: %1 is what was typed, %2 the setting.
        co_return io.usageError(
            QStringLiteral("settings"),
            QCoreApplication::translate("SettingsCommand", "“%1” is not a value for %2; use on or off.")
                .arg(TerminalText::plain(operands.at(1)), name));
    }
    // Auto-update goes through the timer and the user's unit manager instead of a plain setValue.
    // It is awaited so that a problem is printed before the closing line.
    if (*setting == ClientSettings::Switch::autoUpdate) {
        const auto problem = co_await AutoUpdateTimer::setEnabled(UserUnitManager::system(), *on);
        if (problem)
            io.err() << TerminalText::plain(*problem) << Qt::endl;
    } else {
        ClientSettings::setValue(*setting, *on);
    }
    io.out() << name << ": " << ClientSettings::valueText(*on) << '\n';
    co_return ExitSuccess;
}
} // namespace

QList<Command> settingsCommands() {
    return {
        {QStringLiteral("settings"), QStringLiteral("settings [KEY [on|off]] [--json]"),
         QCoreApplication::translate("CommandLine", "list the settings, or show or change one"), settings},
    };
}
