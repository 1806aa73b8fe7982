#include "Commands.h"
#include "Options.h"

#include "TerminalText.h"

#include "install/AppRemoval.h"

#include <QCoreApplication>
#include <QTextStream>

#include <cstdio>
#include <unistd.h>

namespace {
bool inputIsTerminal() {
    return isatty(fileno(stdin)) != 0;
}

// The question before deleting for good, on a terminal only; true when the user said yes.
bool confirmDeletion(CommandIO& io, const QString& appName) {
    //: The answer is read as yes only for “y” or “yes”; keep [y/N] as it is.
    io.err() << QCoreApplication::translate("RemoveCommand", "Delete %1 permanently? This cannot be undone. [y/N] ")
                    .arg(TerminalText::plain(appName))
             << Qt::flush;
    QTextStream input(stdin);
    const QString answer = input.readLine().trimmed().toLower();
    return answer == u"y" || answer == u"yes";
}

// remove NAME: to the trash; deleted for good only after a yes (--yes, or the question on a
// terminal), when the trash cannot take it.
QCoro::Task<int> removeApp(CommandIO& io, QStringList arguments) {
    const Options options(arguments, {QStringLiteral("--yes")});
    if (const int status = checkOptions(io, QStringLiteral("remove"), options, 1, 1); status >= 0)
        co_return status;
    const QString appName = options.operands().first();
    auto removed = AppRemoval::moveToTrash(appName);
    if (!removed && removed.error().kind() == AppRemoval::Error::Kind::trashFailed) {
        io.err() << TerminalText::plain(removed.error().message()) << Qt::endl;
        if (!options.has(QStringLiteral("--yes"))) {
            if (!inputIsTerminal())
                co_return io.fail(QCoreApplication::translate(
                    "RemoveCommand", "Nothing was removed. Add --yes to delete it permanently."));
            if (!confirmDeletion(io, appName))
                co_return io.fail(QCoreApplication::translate("RemoveCommand", "Nothing was removed."));
        }
        removed = AppRemoval::deletePermanently(appName);
    }
    if (!removed)
        co_return io.fail(removed.error().message());
    io.out() << TerminalText::plain(removed.value().message()) << '\n';
    co_return ExitSuccess;
}
} // namespace

QList<Command> removeCommands() {
    return {
        {QStringLiteral("remove"), QStringLiteral("remove NAME [--yes]"),
         QCoreApplication::translate(
             "CommandLine", "move an installed app to the Trash (--yes: delete it when the Trash cannot take it)"),
         removeApp},
    };
}
