#pragma once

#include "AutoUpdateRun.h"

#include <QString>

#include <optional>

// The one desktop notification a run leaves: what it installed and what it could not; nothing when
// nothing changed.
namespace AutoUpdateNotice {
struct Text {
    QString title; // "Quorvane updated 3 apps"
    QString body;  // their names; a line "Couldn’t update Focus Flow: …" per failure

    friend bool operator==(const Text&, const Text&) = default;
};

std::optional<Text> forReport(const AutoUpdateRun::Report& report);
// The notification's one action, which opens the window on Updates.
QString showLabel();
inline const char* const showKey = "show";
} // namespace AutoUpdateNotice
