/*
 * Builds the two version texts; expectedComment is compared with the signed comment character for
 * character, so its format is fixed.
 */
#include "UpdateFeedItem.h"

QString UpdateFeedItem::expectedComment() const {
    return QStringLiteral("Quorvane %1 (%2)").arg(shortVersionString, version);
}

QString UpdateFeedItem::displayLabel() const {
    if (shortVersionString.isEmpty())
        return version;
    return QStringLiteral("%1 (%2)").arg(shortVersionString, version);
}
