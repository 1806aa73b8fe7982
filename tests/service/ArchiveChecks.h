#pragma once

#include "ZipContents.h"

#include <QString>

// Checks that an archive holds exactly one bundle "<name>.app/" laid out and signed as clients
// expect: Info.plist with the version and executable, the executable with mode 755, and
// CodeResources listing every other file with its hash and mode, signed with `publisherKey`.
// An empty text means the archive passed; otherwise the first problem found.
QString checkSignedBundle(const ZipContents& zip, const QString& name, const QString& version,
                          const QString& publisherKey);
// The text between <key>KEY</key><string> and </string> in an XML property list.
QString plistString(const QByteArray& plist, const QString& key);
