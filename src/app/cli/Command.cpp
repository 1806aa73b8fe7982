#include "Command.h"

#include "PlatformServices.h"
#include "TerminalText.h"
#include "auth/AuthSession.h"

#include <QCoreApplication>
#include <cstdio>
#include <unistd.h>

CommandIO::CommandIO(PlatformServices& services)
    : m_services(services)
    , m_out(stdout)
    , m_err(stderr) {}

CommandIO::~CommandIO() = default;

AuthSession& CommandIO::session() {
    if (!m_session)
        m_session = std::make_unique<AuthSession>(m_services.secretStore, m_browser ? *m_browser : m_services.urlOpener,
                                                  m_services.network, m_services.clock);
    return *m_session;
}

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
