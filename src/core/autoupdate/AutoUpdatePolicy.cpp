/*
 * Decides whether an automatic update run may start now, and says why when it may not. The checks
 * run in a fixed order and the first that fails gives the reason, so a user with updates off hears
 * that before anything about the network or battery. The decision rests on the facts passed in.
 */
#include "AutoUpdatePolicy.h"

#include "LocaleText.h"

#include <QCoreApplication>

namespace {
// `because` arrives translated and with its own full stop, so the frame adds none.
QString notNow(const QString& because) {
    //: A run of automatic updates that does nothing; %1 says why.
    return QCoreApplication::translate("AutoUpdatePolicy", "Not updating now: %1").arg(because);
}
} // namespace

AutoUpdatePolicy::Verdict AutoUpdatePolicy::decide(const Facts& facts) {
    if (!facts.enabled)
        return {false, QCoreApplication::translate("AutoUpdatePolicy", "Automatic updates are off.")};
    // Without a complete run on record there is nothing to wait for. A run exactly one interval
    // ago no longer blocks.
    if (facts.lastCompleteRun) {
        const qint64 since = facts.lastCompleteRun->secsTo(facts.now);
        // A last run in the future means the clock was set back: that says nothing about how long ago.
        if (since >= 0 && since < std::chrono::seconds(interval).count()) {
            return {false, notNow(QCoreApplication::translate("AutoUpdatePolicy", "the last run was %1 ago.")
                                      .arg(durationText(std::chrono::seconds(since))))};
        }
    }
    if (!facts.network.online)
        return {false, notNow(QCoreApplication::translate("AutoUpdatePolicy", "there is no network connection."))};
    if (facts.network.metered && !facts.meteredAllowed)
        return {false, notNow(QCoreApplication::translate("AutoUpdatePolicy", "the connection is metered."))};
    // Blocks only on battery with a known charge below the minimum; an unknown charge, or one
    // equal to the minimum, lets the run go on.
    if (facts.power.onBattery && facts.power.batteryPercent && *facts.power.batteryPercent < minimumBatteryPercent) {
        //: %1 is the battery's charge in percent.
        return {false, notNow(QCoreApplication::translate("AutoUpdatePolicy", "the battery is at %1 %.")
                                  .arg(LocaleText::number(qint64(*facts.power.batteryPercent))))};
    }
    if (facts.power.powerSaver)
        return {false, notNow(QCoreApplication::translate("AutoUpdatePolicy", "power saver is on."))};
    return {true, QString()};
}

// Both counts are cut down to whole units: 7199 seconds are 119 minutes and 1 hour, so the text is
// "1 hour", while 7200 seconds give 2 hours. The larger units are tested first, since `minutes`
// holds the whole duration and not the rest after the hours.
QString AutoUpdatePolicy::durationText(std::chrono::seconds duration) {
    const auto minutes = int(std::chrono::duration_cast<std::chrono::minutes>(duration).count());
    const auto hours = int(std::chrono::duration_cast<std::chrono::hours>(duration).count());
    if (hours >= 2)
        return QCoreApplication::translate("AutoUpdatePolicy", "%Ln hours", nullptr, hours);
    if (minutes >= 60)
        return QCoreApplication::translate("AutoUpdatePolicy", "1 hour");
    if (minutes >= 2)
        return QCoreApplication::translate("AutoUpdatePolicy", "%Ln minutes", nullptr, minutes);
    if (minutes == 1)
        return QCoreApplication::translate("AutoUpdatePolicy", "1 minute");
    return QCoreApplication::translate("AutoUpdatePolicy", "less than a minute");
}
