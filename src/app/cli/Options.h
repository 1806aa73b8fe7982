#pragma once

#include "Command.h"

#include <QHash>
#include <QSet>
#include <QStringList>

// The options of one command: flags ("--json"), options with a value ("--port N") and operands.
class Options {
public:
    // Reads `arguments` against the flags and value options the command knows. `--help` is always
    // known.
    Options(const QStringList& arguments, const QStringList& flags, const QStringList& valueOptions = {});

    bool ok() const { return m_error.isEmpty(); }
    const QString& error() const { return m_error; }
    bool helpRequested() const { return has(QStringLiteral("--help")); }

    bool has(const QString& flag) const { return m_flags.contains(flag); }
    QString value(const QString& option) const { return m_values.value(option); }
    const QStringList& operands() const { return m_operands; }

private:
    QSet<QString> m_flags;
    QHash<QString, QString> m_values;
    QStringList m_operands;
    QString m_error;
};

// The usual opening of a command: usage errors, --help and the number of operands.
// Returns the exit status to end with, or -1 to go on.
int checkOptions(CommandIO& io, const QString& commandName, const Options& options, qsizetype minOperands,
                 qsizetype maxOperands);
