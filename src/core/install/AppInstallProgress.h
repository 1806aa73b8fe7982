#pragma once

#include <QString>

#include <functional>
#include <optional>

// The steps of an installation, in the order they run.
enum class AppInstallStep { checkingEntitlement, downloading, unpacking, installing, finishing };

// One progress report of an installation: the step, the phase the user sees for it and, when
// known, how far the whole installation has come (0.0–1.0). Code decides on the step, never on the
// text.
struct AppInstallProgress {
    QString phase;
    std::optional<double> fraction;
    AppInstallStep step = AppInstallStep::checkingEntitlement;
    // Something the member is told once, beside the phase (kept versions removed to make room);
    // a report with one changes no phase or fraction.
    QString notice = {};

    // The report of `step` with its phase text.
    static AppInstallProgress of(AppInstallStep step, std::optional<double> fraction = std::nullopt) {
        return {phaseText(step), fraction, step};
    }
    static AppInstallProgress withNotice(AppInstallStep step, QString text) {
        return {phaseText(step), std::nullopt, step, std::move(text)};
    }
    // "Checking entitlement…", "Downloading…", "Unpacking…", "Installing…", "Finishing…".
    static QString phaseText(AppInstallStep step);
    // An update that fetches only what changed: "Downloading… · 12.4 MB of 31.8 MB needed", the
    // bytes to fetch against the whole archive's.
    static AppInstallProgress changesDownload(qint64 neededBytes, qint64 archiveBytes, std::optional<double> fraction);

    friend bool operator==(const AppInstallProgress&, const AppInstallProgress&) = default;
};

// Receives the reports of one installation, on the main thread.
using AppInstallProgressHandler = std::function<void(const AppInstallProgress&)>;
