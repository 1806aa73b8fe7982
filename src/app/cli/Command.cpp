#include "Command.h"

#include "TerminalText.h"

#include <QCoreApplication>
#include <cstdio>
#include <unistd.h>

CommandIO::CommandIO(PlatformServices& services, Composition::StartShelf startShelf)
    : m_objects(services, startShelf)
    , m_out(stdout)
    , m_err(stderr) {}

bool CommandIO::outIsTerminal() const {
    return isatty(fileno(stdout)) != 0;
}

int CommandIO::fail(const QString& message) {
    // Messages may carry the service's words.
    m_err << TerminalText::plain(message) << Qt::endl;
    return ExitFailure;
}

int CommandIO::usageError(const QString& command, const QString& message) {
    const QString program = command.isEmpty() ? QStringLiteral("quorvane") : QStringLiteral("quorvane ") + command;
    //: %1 is the command to run for help, such as “quorvane install --help”.
    m_err << program << ": " << message << Qt::endl
          << QCoreApplication::translate("CommandLine", "Try “%1”.").arg(program + QStringLiteral(" --help"))
          << Qt::endl;
    return ExitUsage;
}
