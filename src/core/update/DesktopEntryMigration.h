#pragma once

#include "ClientTree.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

// The first releases installed the desktop entry as quorvane.desktop; it is named after the AppStream
// component id now. A copy that updated itself from such a release holds both entries (the update
// adds files and removes none), and the user's associations, the quorvane:// handler above all, may
// still name the old one. Once the new version runs, the old entry goes and the associations move to
// the current one, so the menu lists Quorvane once and links keep opening it.
namespace DesktopEntryMigration {
inline const QString kEntry = QStringLiteral("com.quorvane.Quorvane.desktop");
inline const QString kOldEntry = QStringLiteral("quorvane.desktop");

// The list with the old entry replaced by the current one in every association that names it, each
// entry named once; the other lines are kept as they are.
QByteArray renameInAssociations(const QByteArray& list);

// The user's association lists: mimeapps.list and the desktops' own *-mimeapps.list under
// $XDG_CONFIG_HOME, and the older $XDG_DATA_HOME/applications/mimeapps.list.
QStringList userAssociationLists();

// Removes the tree's old entry when the current one is beside it, then moves the associations that
// name the old entry, once no data folder holds it any more. Returns whether anything changed.
bool retireOldEntry(const ClientTree& tree, const QStringList& associationLists = userAssociationLists());
} // namespace DesktopEntryMigration
