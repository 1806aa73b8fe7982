/*
 * Creates the preferences file with owner-only rights, or tightens an existing one and cuts out
 * lines beyond their bound. prepare() drives this: overlongLines() scans the file and notes byte
 * ranges, then rewriteWithout() copies what lies between them into a temporary file that replaces
 * the original on commit. Both use the same open QFile, so the copying seeks to its own positions.
 * Keys are reported as dropped only after the rewrite has succeeded.
 */
#include "PreferencesFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QSaveFile>
#include <QSettings>

#include <algorithm>

Q_LOGGING_CATEGORY(lcPreferences, "quorvane.preferences")

namespace {
constexpr QFile::Permissions ownerOnly = QFile::ReadOwner | QFile::WriteOwner;
constexpr qint64 blockSize = qint64{1024} * 1024;

// A line as the byte range from start up to, but not including, end. In the lines overlongLines()
// returns, head has been cut down to the key.
struct Line {
    qint64 start = 0;
    qint64 end = 0;  // past its line feed
    QByteArray head; // the first bytes, enough to name the key
};

// The lines longer than their bound, read block by block: a huge line is never held whole.
QList<Line> overlongLines(QFile& file, const QHash<QString, qint64>& limits) {
    QList<Line> found;
    Line line;
    qint64 offset = 0;
    // Closes the current line at `end` and begins the next one there. A line exactly as long as
    // its bound is kept; one without "=" is looked up by its whole head.
    const auto finish = [&](qint64 end) {
        line.end = end;
        const qsizetype equals = line.head.indexOf('=');
        const QString key = QString::fromUtf8(line.head.left(equals < 0 ? line.head.size() : equals)).trimmed();
        if (line.end - line.start > limits.value(key, PreferencesFile::defaultValueLimit)) {
            line.head = key.toUtf8();
            found.append(line);
        }
        line = Line{end, end, {}};
    };
    while (!file.atEnd()) {
        const QByteArray block = file.read(blockSize);
        if (block.isEmpty())
            break;
        qsizetype from = 0;
        while (from < block.size()) {
            const qsizetype feed = block.indexOf('\n', from);
            const qsizetype to = feed < 0 ? block.size() : feed + 1;
            // The head may be gathered from two blocks. It stops at 256 bytes, so a longer key is
            // cut there and looked up in that form.
            if (line.head.size() < 256)
                line.head += block.mid(from, std::min<qsizetype>(to - from, 256 - line.head.size()));
            // A line that runs past the block stays open. One that starts at byte 1,048,000 and
            // has its feed at index 99 of the second block ends at 1,048,576 + 100 = 1,048,676,
            // which makes it 676 bytes long.
            if (feed >= 0)
                finish(offset + to);
            from = to;
        }
        offset += block.size();
    }
    // The last line may lack a line feed and still has to be measured.
    if (offset > line.start)
        finish(offset);
    return found;
}

// The file without `dropped`, written in place of it.
bool rewriteWithout(QFile& file, const QList<Line>& dropped) {
    QSaveFile saved(file.fileName());
    if (!saved.open(QIODevice::WriteOnly))
        return false;
    qint64 at = 0;
    // Copies from `at` up to `until`. With bytes 100 to 900 of a 1000-byte file dropped, the first
    // call copies 0 to 100, `at` jumps to 900, and the final call copies the last 100.
    const auto copy = [&](qint64 until) {
        if (!file.seek(at))
            return false;
        while (at < until) {
            const QByteArray block = file.read(std::min(blockSize, until - at));
            if (block.isEmpty() || saved.write(block) != block.size())
                return false;
            at += block.size();
        }
        return true;
    };
    for (const Line& line : dropped) {
        if (!copy(line.start))
            return false;
        at = line.end;
    }
    // Without commit() QSaveFile discards its temporary file, so any failure before this leaves
    // the original as it was.
    return copy(file.size()) && saved.commit();
}
} // namespace

PreferencesFile::Outcome PreferencesFile::prepare(const QHash<QString, qint64>& limits, QString path) {
    if (path.isEmpty())
        path = QSettings().fileName();
    Outcome outcome;
    QFile file(path);
    if (!file.exists()) {
        // Made empty, so that QSettings' first write keeps this mode.
        QDir().mkpath(QFileInfo(path).absolutePath());
        // NewOnly fails if another process has made the file since the check, which keeps that
        // file's content.
        if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly, ownerOnly))
            file.close();
        return outcome;
    }
    constexpr QFile::Permissions others =
        QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;
    if (file.permissions() & others)
        outcome.tightened = file.setPermissions(ownerOnly);
    // No line of a file this small can pass a bound.
    if (file.size() <= defaultValueLimit || !file.open(QIODevice::ReadOnly))
        return outcome;
    const QList<Line> dropped = overlongLines(file, limits);
    if (dropped.isEmpty() || !rewriteWithout(file, dropped))
        return outcome;
    for (const Line& line : dropped) {
        const QString key = QString::fromUtf8(line.head);
        outcome.droppedKeys.append(key);
        qCWarning(lcPreferences).noquote() << QStringLiteral("dropped %1: %2 bytes, more than the %3 a value may take")
                                                  .arg(key)
                                                  .arg(line.end - line.start)
                                                  .arg(limits.value(key, defaultValueLimit));
    }
    return outcome;
}
