#pragma once

#include <QCoro/QCoroTask>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTextStream>

#include <functional>
#include <memory>

class AuthSession;
class UrlOpener;
struct PlatformServices;

// Exit statuses of every command.
enum ExitStatus : int { ExitSuccess = 0, ExitFailure = 1, ExitUsage = 2 };

// What a command works with: where it writes (stdout for results, stderr for messages), the
// platform services of the process and the one session of the run.
class CommandIO {
public:
    explicit CommandIO(PlatformServices& services);
    ~CommandIO();

    PlatformServices& services() { return m_services; }
    // The account, made on first use over the process's secret store and browser.
    AuthSession& session();
    // Sends the addresses the session would open to `opener` instead of the browser; call before
    // session().
    void setBrowser(UrlOpener& opener) { m_browser = &opener; }

    QTextStream& out() { return m_out; }
    QTextStream& err() { return m_err; }
    bool outIsTerminal() const;

    // The user-facing message on stderr, control characters made visible, status 1.
    int fail(const QString& message);
    // The problem and a pointer to --help on stderr, status 2.
    int usageError(const QString& command, const QString& message);

private:
    PlatformServices& m_services;
    UrlOpener* m_browser = nullptr;
    std::unique_ptr<AuthSession> m_session;
    QTextStream m_out;
    QTextStream m_err;
};

struct Command {
    QString name;
    QString synopsis; // "apps [--json]"
    QString summary;  // one line for --help
    // Runs with the arguments after the command name.
    std::function<QCoro::Task<int>(CommandIO&, QStringList)> run;
};
