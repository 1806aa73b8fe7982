#pragma once

#include "AppLauncher.h"

// Starts programs as detached processes; they outlive the client.
class DetachedProcessLauncher : public AppLauncher {
public:
    std::optional<QString> launch(const QString& program, const QStringList& arguments,
                                  const QString& workingDirectory) override;
};
