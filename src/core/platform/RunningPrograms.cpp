#include "RunningPrograms.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <sys/stat.h>
#include <unistd.h>

namespace {
// The interpreter, an option or a second program (env) and the script it runs.
constexpr qsizetype argumentsLooked = 3;

bool isInside(const QString& path, const QStringList& roots) {
    return std::any_of(roots.begin(), roots.end(), [&path](const QString& root) { return path.startsWith(root); });
}

bool runsFrom(const QString& process, const QStringList& roots) {
    if (isInside(QFileInfo(process + QStringLiteral("/exe")).symLinkTarget(), roots))
        return true;
    QFile commandLine(process + QStringLiteral("/cmdline"));
    if (!commandLine.open(QIODevice::ReadOnly))
        return false;
    const QList<QByteArray> arguments = commandLine.read(qint64{64} * 1024).split('\0');
    for (qsizetype i = 0; i < std::min(arguments.size(), argumentsLooked); ++i) {
        const QString argument = QFile::decodeName(arguments.at(i));
        if (argument.startsWith(u'/') &&
            (isInside(QDir::cleanPath(argument), roots) || isInside(QFileInfo(argument).canonicalFilePath(), roots)))
            return true;
    }
    return false;
}

QList<qint64> processesFrom(const QString& folder, bool firstOnly) {
    // The folder as given and as the links on its way resolve, each ending in "/": a folder that only
    // begins with the same name is another.
    QStringList roots{QDir::cleanPath(QFileInfo(folder).absoluteFilePath()) + u'/'};
    const QString canonical = QFileInfo(folder).canonicalFilePath();
    if (!canonical.isEmpty() && !roots.contains(canonical + u'/'))
        roots.append(canonical + u'/');
    const qint64 self = ::getpid();
    const uid_t user = ::getuid();
    QList<qint64> found;
    const QStringList entries = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString& entry : entries) {
        bool numeric = false;
        const qint64 pid = entry.toLongLong(&numeric);
        if (!numeric || pid == self)
            continue;
        const QString process = QStringLiteral("/proc/") + entry;
        struct stat info {};
        // Processes come and go while the folder is read: whatever cannot be read is passed over.
        if (::stat(QFile::encodeName(process).constData(), &info) != 0 || (user != 0 && info.st_uid != user))
            continue;
        if (runsFrom(process, roots)) {
            found.append(pid);
            if (firstOnly)
                break;
        }
    }
    return found;
}
} // namespace

QList<qint64> RunningPrograms::from(const QString& folder) {
    return processesFrom(folder, false);
}

bool RunningPrograms::anyRunsFrom(const QString& folder) {
    return !processesFrom(folder, true).isEmpty();
}
