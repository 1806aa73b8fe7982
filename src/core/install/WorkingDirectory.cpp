/*
 * Builds a unique working folder path in the temporary folder without creating it; the slug is
 * reduced to one safe path component first.
 */
#include "InstallSteps.h"

#include <QDir>
#include <QUuid>

QString AppInstaller::safeFileName(const QString& text) {
    QString safe = text;
    for (QChar& c : safe) {
        if (!(c.isLetterOrNumber() || c == u'-' || c == u'_' || c == u'.'))
            c = u'_';
    }
    // Dots pass the filter above, so "." and "..", which name existing directories, are replaced
    // here.
    if (safe.isEmpty() || safe == u"." || safe == u"..")
        safe = QStringLiteral("app");
    return safe;
}

QString AppInstaller::workingDirectoryPath(const QString& slug) {
    return QDir::temp().filePath(QStringLiteral("quorvane-install-") + safeFileName(slug) + u'-' +
                                 QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper());
}
