#pragma once

#include <QString>

#include <functional>
#include <optional>

// One progress report of an installation: the phase the user sees and, when known, how far the
// whole installation has come (0.0–1.0).
struct AppInstallProgress {
    QString phase;
    std::optional<double> fraction;

    friend bool operator==(const AppInstallProgress&, const AppInstallProgress&) = default;
};

// Receives the reports of one installation, on the main thread.
using AppInstallProgressHandler = std::function<void(const AppInstallProgress&)>;
