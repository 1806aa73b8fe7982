#pragma once

#include "platform/NetworkConditions.h"
#include "platform/PowerConditions.h"

#include <QDateTime>
#include <QString>

#include <chrono>
#include <optional>

// Whether a run with no window may update apps now, and if not, why: the one decision every such
// run takes first.
namespace AutoUpdatePolicy {
// Runs stand at least this far apart.
inline constexpr std::chrono::hours interval{6};
// On battery below this share, a run waits for mains power.
inline constexpr double minimumBatteryPercent = 20.0;

struct Facts {
    bool enabled = true;
    bool meteredAllowed = false;
    std::optional<QDateTime> lastCompleteRun;
    QDateTime now;
    NetworkState network;
    PowerState power;
};

struct Verdict {
    bool run = false;
    QString reason; // the sentence a run that does nothing prints; empty when it runs
};

Verdict decide(const Facts& facts);

// "less than a minute", "5 minutes", "2 hours"
QString durationText(std::chrono::seconds duration);
} // namespace AutoUpdatePolicy
