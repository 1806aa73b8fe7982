/*
 * Turns the signals of update checkers into lines of text, kept in the order the signals arrive.
 * Several checkers can share one recorder, but a line does not say which of them it came from. The
 * connections end with the checker or the recorder, whichever goes first.
 */
#pragma once

#include "update/ClientUpdateChecker.h"
#include "update/ClientUpdateError.h"

#include <QObject>
#include <QStringList>

// Writes down every report of the update checkers it follows, one line each.
class UpdateReportRecorder : public QObject {
public:
    QStringList reports;

    // To be called once for each checker and before its check starts: a second call would write
    // each line twice, a late one would miss reports.
    void follow(ClientUpdateChecker& checker) {
        connect(&checker, &ClientUpdateChecker::updateFound, this,
                [this](const UpdateFeedItem& item) { reports << QStringLiteral("found ") + item.displayLabel(); });
        connect(&checker, &ClientUpdateChecker::noUpdateFound, this, [this](std::optional<ClientUpdateError> error) {
            reports << (error ? QStringLiteral("not found: ") + ClientUpdateErrors::message(*error)
                              : QStringLiteral("not found"));
        });
        connect(&checker, &ClientUpdateChecker::aboutToShowUpdate, this,
                [this](bool shownByChecker, const UpdateFeedItem& item) {
                    // Both places are filled in one pass, so a percent sign in a label is not
                    // taken for a place.
                    reports << QStringLiteral("about to show %1, by the updater: %2")
                                   .arg(item.displayLabel(),
                                        shownByChecker ? QStringLiteral("yes") : QStringLiteral("no"));
                });
        connect(&checker, &ClientUpdateChecker::userTurnedToUpdate, this, [this](const UpdateFeedItem& item) {
            reports << QStringLiteral("user turned to ") + item.displayLabel();
        });
        connect(&checker, &ClientUpdateChecker::aboutToFinishSession, this,
                [this] { reports << QStringLiteral("session finished"); });
    }
};
