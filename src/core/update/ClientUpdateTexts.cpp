/*
 * Builds the translated sentences about an available update, filling in version labels that the
 * callers have already formatted.
 */
#include "ClientUpdateTexts.h"

#include <QCoreApplication>

QString ClientUpdateTexts::title(const QString& availableLabel) {
    return QCoreApplication::translate("ClientUpdateTexts", "Quorvane %1 is available").arg(availableLabel);
}

QString ClientUpdateTexts::installQuestion(const QString& currentVersion) {
    return QCoreApplication::translate("ClientUpdateTexts",
                                       "You have version %1. Would you like to install the update now?")
        .arg(currentVersion);
}

// Both values go into one arg() call, which fills the markers in a single pass; with chained
// calls, a "%2" inside the version text would be taken for a marker.
QString ClientUpdateTexts::updatedElsewhere(const QString& currentVersion, const QString& how) {
    //: %1 is the running version, %2 says how this copy is updated.
    return QCoreApplication::translate("ClientUpdateTexts", "You have version %1. %2").arg(currentVersion, how);
}

QString ClientUpdateTexts::announcement() {
    return QCoreApplication::translate("ClientUpdateTexts", "Click to see what’s new and how to install it.");
}

QString ClientUpdateTexts::showAction() {
    return QCoreApplication::translate("ClientUpdateTexts", "Show Update");
}
