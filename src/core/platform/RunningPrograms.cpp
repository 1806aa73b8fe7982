#include "RunningPrograms.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {
bool isInside(const QString& path, const QString& folder) {
    return path.startsWith(folder) && path.size() > folder.size() && path.at(folder.size()) == u'/';
}

// The script a process's interpreter runs: the first arguments that are absolute paths.
bool scriptIsInside(const QString& process, const QString& folder) {
    QFile file(process + QStringLiteral("/cmdline"));
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QList<QByteArray> arguments = file.read(qint64{64} * 1024).split('\0');
    for (qsizetype i = 0; i < std::min<qsizetype>(arguments.size(), 3); ++i) {
        const QString argument = QString::fromLocal8Bit(arguments.at(i));
        if (argument.startsWith(u'/') && isInside(QDir::cleanPath(argument), folder))
            return true;
    }
    return false;
}
} // namespace

bool RunningPrograms::anyRunsFrom(const QString& folder) {
    const QString canonical = QFileInfo(folder).canonicalFilePath();
    if (canonical.isEmpty())
        return false;
    const QString self = QString::number(QCoreApplication::applicationPid());
    const QStringList entries = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString& entry : entries) {
        bool isPid = false;
        entry.toLongLong(&isPid);
        if (!isPid || entry == self)
            continue;
        const QString process = QStringLiteral("/proc/") + entry;
        // A process of another user cannot be read; it does not run the user's apps.
        const QString executable = QFileInfo(process + QStringLiteral("/exe")).symLinkTarget();
        if (isInside(executable, canonical) || isInside(executable, folder) || scriptIsInside(process, canonical) ||
            scriptIsInside(process, folder))
            return true;
    }
    return false;
}
