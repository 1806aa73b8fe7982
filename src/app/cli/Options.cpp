/*
 * Sorts a command's arguments into flags, values and operands in one left-to-right pass, then
 * turns the result into an early exit status or leave to go on. The constructor prints nothing: at
 * the first problem it stores a message and stops, and checkOptions reports it later.
 */
#include "Options.h"

#include "CommandLine.h"

#include <QCoreApplication>

Options::Options(const QStringList& arguments, const QStringList& flags, const QStringList& valueOptions) {
    bool operandsOnly = false;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments.at(i);
        // A lone "-" is an operand, and so is everything after "--": `-- --yes` gives the operand
        // "--yes", not the flag.
        if (operandsOnly || !argument.startsWith(u'-') || argument == u"-") {
            m_operands.append(argument);
        } else if (argument == u"--") {
            operandsOnly = true;
        } else if (argument == u"--help" || argument == u"-h") {
            m_flags.insert(QStringLiteral("--help"));
        } else if (flags.contains(argument)) {
            m_flags.insert(argument);
        } else if (valueOptions.contains(argument)) {
            if (i + 1 >= arguments.size()) {
                m_error = QCoreApplication::translate("CommandLine", "%1 needs a value.").arg(argument);
                return;
            }
            // The next argument is taken whatever it looks like, and ++i keeps the loop from
            // reading it twice. A repeated option keeps its last value.
            m_values.insert(argument, arguments.at(++i));
        } else {
            m_error = QCoreApplication::translate("CommandLine", "unknown option “%1”.").arg(argument);
            return;
        }
    }
}

int checkOptions(CommandIO& io, const QString& commandName, const Options& options, qsizetype minOperands,
                 qsizetype maxOperands) {
    const Command& command = CommandLine::command(commandName);
    if (!options.ok())
        return io.usageError(command.name, options.error());
    // Help is answered before operands are counted, so `remove --help` works without a NAME.
    if (options.helpRequested()) {
        io.out() << QCoreApplication::translate("CommandLine", "Usage: quorvane %1").arg(command.synopsis) << "\n\n"
                 << command.summary << Qt::endl;
        return ExitSuccess;
    }
    const qsizetype count = options.operands().size();
    if (count < minOperands)
        return io.usageError(command.name, QCoreApplication::translate("CommandLine", "missing argument."));
    if (count > maxOperands)
        return io.usageError(
            command.name,
            QCoreApplication::translate("CommandLine", "unexpected argument “%1”.").arg(options.operands().last()));
    return -1;
}
