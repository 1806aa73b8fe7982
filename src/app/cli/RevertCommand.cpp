#include "Commands.h"
#include "Options.h"

#include "TerminalText.h"

#include "install/KeptVersions.h"

#include <QCoreApplication>

namespace {
// revert NAME: the kept earlier version in the place of the installed one; the installed one is
// kept, so the same command goes back.
QCoro::Task<int> revertApp(CommandIO& io, QStringList arguments) {
    const Options options(arguments, {});
    if (const int status = checkOptions(io, QStringLiteral("revert"), options, 1, 1); status >= 0)
        co_return status;
    const auto reverted = KeptVersions::revert(options.operands().first());
    if (!reverted)
        co_return io.fail(reverted.error().message());
    io.out() << TerminalText::plain(reverted.value().message()) << ' '
             << TerminalText::plain(QCoreApplication::translate("RevertCommand", "%1 is kept; revert again to go back.")
                                        .arg(reverted.value().keptVersion))
             << '\n';
    co_return ExitSuccess;
}
} // namespace

QList<Command> revertCommands() {
    return {
        {QStringLiteral("revert"), QStringLiteral("revert NAME"),
         QCoreApplication::translate("CommandLine",
                                     "put back the version an update replaced (again: the newer one comes back)"),
         revertApp},
    };
}
