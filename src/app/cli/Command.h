#pragma once

#include "composition/Composition.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTextStream>

#include <functional>

class AuthSession;
class UrlOpener;

// Exit statuses of every command.
enum ExitStatus : int { ExitSuccess = 0, ExitFailure = 1, ExitUsage = 2 };

// What a command works with: where it writes (stdout for results, stderr for messages), the
// platform services of the process and the core's shared objects of the run.
class CommandIO {
public:
    CommandIO(PlatformServices& services, Composition::StartShelf startShelf);

    PlatformServices& services() { return m_objects.services(); }
    // The run's shared objects, each made on first use.
    Composition& objects() { return m_objects; }
    // The run's account (the composition's).
    AuthSession& session() { return m_objects.session(); }

    QTextStream& out() { return m_out; }
    QTextStream& err() { return m_err; }
    bool outIsTerminal() const;

    // The user-facing message on stderr, control characters made visible, status 1.
    int fail(const QString& message);
    // The problem and a pointer to --help on stderr, status 2.
    int usageError(const QString& command, const QString& message);

private:
    Composition m_objects;
    QTextStream m_out;
    QTextStream m_err;
};

struct Command {
    QString name;
    QString synopsis; // "apps [--json]"
    QString summary;  // one line for --help
    // Runs with the arguments after the command name.
    std::function<QCoro::Task<int>(CommandIO&, QStringList)> run;
    // What the run's catalog shows before a shelf of the service's is applied.
    Composition::StartShelf startShelf = Composition::StartShelf::sample;
};
