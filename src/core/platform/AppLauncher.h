#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// Starts a program on its own, the way the desktop opens an application: detached from this
// process, with an argument list (never through a shell).
class AppLauncher {
public:
    virtual ~AppLauncher() = default;
    // Why it could not be started, or nothing when it runs.
    virtual std::optional<QString> launch(const QString& program, const QStringList& arguments,
                                          const QString& workingDirectory) = 0;

    // The launcher of this system.
    static AppLauncher& system();
};
