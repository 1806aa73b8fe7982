/*
 * Launches a program through QProcess so that it runs independently of the client, and provides
 * one shared launcher as the system's.
 */
#include "DetachedProcessLauncher.h"

#include <QProcess>

std::optional<QString> DetachedProcessLauncher::launch(const QString& program, const QStringList& arguments,
                                                       const QString& workingDirectory) {
    QProcess process;
    process.setProgram(program);
    process.setArguments(arguments);
    process.setWorkingDirectory(workingDirectory);
    // The program would otherwise inherit the client's own standard streams.
    process.setStandardInputFile(QProcess::nullDevice());
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    // Only a failure to start is reported; how the program ends later is not seen here.
    if (!process.startDetached())
        return process.errorString();
    return std::nullopt;
}

AppLauncher& AppLauncher::system() {
    static DetachedProcessLauncher launcher;
    return launcher;
}
