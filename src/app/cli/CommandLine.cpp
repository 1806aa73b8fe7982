#include "CommandLine.h"

#include "Commands.h"
#include "Options.h"
#include "update/ClientVersion.h"

#include "install/RunLock.h"

#include <QCoreApplication>
#include <QTimer>

#include <optional>

const QList<Command>& CommandLine::commands() {
    static const QList<Command> all = [] {
        QList<Command> list;
        list += authCommands();
        list += catalogCommands();
        list += installCommands();
        list += removeCommands();
        list += revertCommands();
        list += notificationCommands();
        list += clientUpdateCommands();
        list += autoUpdateCommands();
        list += settingsCommands();
        return list;
    }();
    return all;
}

namespace {
// Names match exactly, case included; null means there is no such command.
const Command* findCommand(const QString& name) {
    for (const Command& command : CommandLine::commands()) {
        if (command.name == name)
            return &command;
    }
    return nullptr;
}

} // namespace

const Command& CommandLine::command(const QString& name) {
    const Command* found = findCommand(name);
    // Checked only in builds with assertions on, so callers must pass a name that is in the table.
    Q_ASSERT(found);
    return *found;
}

namespace {
bool isHelp(const QString& argument) {
    return argument == u"--help" || argument == u"-h";
}

bool isVersion(const QString& argument) {
    return argument == u"--version" || argument == u"-v";
}

void printHelp(CommandIO& io) {
    QTextStream& out = io.out();
    //: The command line's help; keep the command names and options as they are.
    out << QCoreApplication::translate("CommandLine", "Usage: quorvane [--screenshot FILE.png] [URL]\n"
                                                      "       quorvane <command> [options]\n\n"
                                                      "Without a command, opens the Quorvane window (or brings the "
                                                      "running one to the front and\n"
                                                      "hands it the URL).\n\n"
                                                      "Commands:\n");
    // A synopsis too long for its column gets a line of its own, so that it never runs into the
    // summary.
    constexpr qsizetype column = 34;
    for (const Command& command : CommandLine::commands()) {
        if (command.synopsis.size() > column - 2)
            out << "  " << command.synopsis << '\n' << QString(column + 2, u' ') << command.summary << '\n';
        else
            out << "  " << command.synopsis.leftJustified(column) << command.summary << '\n';
    }
    //: The command line's help; keep the options and the alignment of their descriptions.
    out << QCoreApplication::translate(
        "CommandLine", "\nOptions:\n"
                       "  --screenshot FILE.png             render the window once it has settled, save it, exit\n"
                       "  -h, --help                        show this help\n"
                       "  -v, --version                     show the client's version\n\n"
                       "Exit status: 0 on success, 1 on a failure, 2 on a usage error.\n");
    out.flush();
}

QCoro::Task<int> dispatch(CommandIO& io, QStringList arguments) {
    const QString first = arguments.value(0);
    if (isHelp(first)) {
        printHelp(io);
        co_return ExitSuccess;
    }
    if (isVersion(first)) {
        io.out() << "Quorvane " << QCoreApplication::applicationVersion() << " (" << ClientVersion::build() << ')'
                 << Qt::endl;
        co_return ExitSuccess;
    }
    const Command* command = findCommand(first);
    if (!command)
        co_return io.usageError(QString(),
                                QCoreApplication::translate("CommandLine", "unknown command “%1”.").arg(first));
    // What installations of runs that died left behind, off the main thread; the exit waits for it.
    AppInstaller::startSweep();
    arguments.removeFirst();
    // Awaited on its own line: GCC 12 destroys the argument copies of "co_return co_await" twice.
    auto result = co_await command->run(io, arguments);
    co_return result;
}
} // namespace

bool CommandLine::wantsCommandLine(const QStringList& arguments) {
    if (arguments.isEmpty())
        return false;
    // A bare word counts as a command even when unknown, so a typo such as "instal" gets an error
    // and not a window. A colon marks a URL, and other words with a leading dash, such as
    // "--screenshot", belong to the window.
    const QString& first = arguments.first();
    return isHelp(first) || isVersion(first) || findCommand(first) != nullptr ||
           (!first.startsWith(u'-') && !first.contains(u':'));
}

int CommandLine::run(const QStringList& arguments, PlatformServices& services) {
    // Each command is a front end of its own: its composition's catalog starts from the shelf the
    // command names.
    const Command* command = findCommand(arguments.value(0));
    CommandIO io(services, command ? command->startShelf : Composition::StartShelf::none);
    int status = ExitFailure;
    // Started from the event loop, so that a command that finishes at once can still end it.
    std::optional<QCoro::Task<>> task;
    QTimer::singleShot(0, [&] {
        task.emplace([](CommandIO& io, QStringList arguments, int& status) -> QCoro::Task<> {
            status = co_await dispatch(io, std::move(arguments));
            io.out().flush();
            io.err().flush();
            QCoreApplication::exit(status);
        }(io, arguments, status));
    });
    QCoreApplication::exec();
    return status;
}
