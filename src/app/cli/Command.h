#pragma once

#include <QCoro/QCoroTask>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTextStream>

#include <functional>

// Exit statuses of every command.
enum ExitStatus : int { ExitSuccess = 0, ExitFailure = 1, ExitUsage = 2 };

// Where a command writes: stdout for results, stderr for messages.
class CommandIO {
public:
    CommandIO();

    QTextStream& out() { return m_out; }
    QTextStream& err() { return m_err; }
    bool outIsTerminal() const;

    // The user-facing message on stderr, control characters made visible, status 1.
    int fail(const QString& message);
    // The problem and a pointer to --help on stderr, status 2.
    int usageError(const QString& command, const QString& message);

private:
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
