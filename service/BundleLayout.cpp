/*
 * Builds the files of a demo app bundle and signs them. `files` lists the content: small files
 * carry their bytes, payload parts only a size and a seed. `produce` turns either kind into bytes,
 * and `codeResources` hashes through it, so a large payload is never held whole for that. `sign`
 * has to come last, because its manifest covers only what the list holds when it is called.
 */
#include "BundleLayout.h"

#include "MinisignKey.h"

#include <QCryptographicHash>
#include <QJsonDocument>
#include <QJsonObject>

#include <cmath>

namespace {
// Escapes `<`, `>`, `&` and the double quote, which is enough for element text. A single quote
// stays as it is.
QString xmlEscaped(const QString& text) {
    return text.toHtmlEscaped();
}

// The bytes depend on `seed` and `size` alone. Seed 0 is replaced because xorshift never leaves
// the all-zero state. The sink gets a pointer into a buffer that is refilled for the next piece,
// so it must use or copy the bytes before it returns.
void generate(quint64 seed, qint64 size, const ByteSink& sink) {
    // xorshift64*: fast, deterministic and incompressible enough for archive benchmarks.
    quint64 state = seed ? seed : 0x9E3779B97F4A7C15ULL;
    QByteArray chunk(qsizetype{64} * 1024, Qt::Uninitialized);
    qint64 left = size;
    while (left > 0) {
        const qsizetype length = static_cast<qsizetype>(std::min<qint64>(left, chunk.size()));
        for (qsizetype i = 0; i < length; i += 8) {
            state ^= state >> 12;
            state ^= state << 25;
            state ^= state >> 27;
            const quint64 value = state * 0x2545F4914F6CDD1DULL;
            // The last word is cut to fit: a length of 20 copies 8, 8 and 4 bytes. The chunk size
            // is a multiple of 8, so this happens only in the final piece.
            std::memcpy(chunk.data() + i, &value, static_cast<size_t>(std::min<qsizetype>(8, length - i)));
        }
        sink(chunk.constData(), length);
        left -= length;
    }
}
} // namespace

QByteArray BundleLayout::infoPlist(const ShelfApp& app, const QString& executable) {
    // Both values go into one `arg` call, so a `%1` inside an app's name stays text and is not
    // taken for a placeholder.
    const auto entry = [](const char* key, const QString& value) {
        return QStringLiteral("\t<key>%1</key>\n\t<string>%2</string>\n").arg(QLatin1String(key), xmlEscaped(value));
    };
    QString text = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                                  "<plist version=\"1.0\">\n<dict>\n");
    text += entry("CFBundleIdentifier", QStringLiteral("com.quorvane.shelf.") + app.slug);
    text += entry("CFBundleName", app.name);
    text += entry("CFBundleDisplayName", app.name);
    text += entry("CFBundleExecutable", executable);
    text += entry("CFBundleIconFile", QStringLiteral("AppIcon"));
    text += entry("CFBundlePackageType", QStringLiteral("APPL"));
    text += entry("CFBundleShortVersionString", app.version);
    text += entry("CFBundleVersion", app.version);
    text += entry("LSMinimumSystemVersion", QStringLiteral("13.0"));
    text += QStringLiteral("</dict>\n</plist>\n");
    return text.toUtf8();
}

// `arg` replaces only a percent sign followed by a number, so the formats for `printf` and `date`
// pass through unchanged.
QByteArray BundleLayout::launcherScript(const ShelfApp& app) {
    // Slug and version are checked to be plain words before they reach this point.
    return QStringLiteral("#!/bin/sh\n"
                          "# A demo app of the local Quorvane service: it records that it was launched and exits.\n"
                          "log=\"${QUORVANE_LAUNCH_LOG:-${XDG_DATA_HOME:-$HOME/.local/share}/quorvane-demo/"
                          "launches.log}\"\n"
                          "mkdir -p \"$(dirname \"$log\")\"\n"
                          "printf '%s\\t%s\\t%s\\n' \"$(date -u +%Y-%m-%dT%H:%M:%SZ)\" '%1' '%2' >>\"$log\"\n"
                          "exit 0\n")
        .arg(app.slug, app.version)
        .toUtf8();
}

QList<BundleFile> BundleLayout::files(const ShelfApp& app, const QByteArray& iconPng) {
    const QString executable = app.executableName();
    QList<BundleFile> files{
        {QStringLiteral("Contents/Info.plist"), infoPlist(app, executable), 0644, -1, 0},
        {QStringLiteral("Contents/PkgInfo"), QByteArrayLiteral("APPL????"), 0644, -1, 0},
        {QStringLiteral("Contents/MacOS/") + executable, launcherScript(app), 0755, -1, 0},
        {QStringLiteral("Contents/Resources/AppIcon.png"), iconPng, 0644, -1, 0},
        {QStringLiteral("Contents/Resources/en.lproj/About.txt"),
         (app.name + QStringLiteral(" ") + app.version + QStringLiteral("\n") + app.tagline + QStringLiteral("\n"))
             .toUtf8(),
         0644, -1, 0},
    };
    if (app.generatedFiles > 0) {
        // Integer division leaves a rest, which part 0 takes: 10 bytes in 3 files give 4, 3 and 3.
        const qint64 each = app.generatedBytes / app.generatedFiles;
        // A share of 0.25 of 10 files rounds to 3; the count then steps at i = 3, 6 and 9, and
        // those parts are changed.
        const auto changedCount = static_cast<qint64>(std::llround(app.changedShare * app.generatedFiles));
        for (int i = 0; i < app.generatedFiles; ++i) {
            const qint64 size = i == 0 ? app.generatedBytes - each * (app.generatedFiles - 1) : each;
            // File i is changed when the evenly spread count steps at it.
            const bool changed = (i + 1) * changedCount / app.generatedFiles != i * changedCount / app.generatedFiles;
            // Counting from 1 keeps part 0 off seed 0. An unchanged part's seed depends on its
            // index alone, so at equal size its bytes are the same in every version.
            const quint64 seed = static_cast<quint64>(i + 1) * 0x100000001B3ULL;
            // Up to 100 parts share a folder: part 250 lands in Payload/2. The `| 1` keeps the
            // salt from being zero, so a changed part's seed differs from its unchanged one even
            // when `changeSalt` is 0.
            files.append({QStringLiteral("Contents/Resources/Payload/%1/part-%2.bin").arg(i / 100).arg(i),
                          {},
                          0644,
                          size,
                          changed ? seed ^ (app.changeSalt | 1) : seed});
        }
    }
    return files;
}

// An empty file may never call the sink, so callers can't count on a first call.
void BundleLayout::produce(const BundleFile& file, const ByteSink& sink) {
    if (file.generatedSize >= 0)
        generate(file.seed, file.generatedSize, sink);
    else if (!file.data.isEmpty())
        sink(file.data.constData(), file.data.size());
}

qint64 BundleLayout::size(const BundleFile& file) {
    return file.generatedSize >= 0 ? file.generatedSize : file.data.size();
}

// The JSON object is keyed by path, so the order of `files` doesn't matter and a repeated path
// keeps its last entry. The mode is written as octal text: 0755 becomes "755".
QByteArray BundleLayout::codeResources(const QList<BundleFile>& files) {
    QJsonObject listed;
    for (const BundleFile& file : files) {
        QCryptographicHash hash(QCryptographicHash::Sha256);
        produce(file, [&hash](const char* data, qsizetype length) { hash.addData(QByteArrayView(data, length)); });
        listed.insert(file.path, QJsonObject{{QStringLiteral("sha256"), QString::fromLatin1(hash.result().toHex())},
                                             {QStringLiteral("mode"), QString::number(file.mode & 0777, 8)}});
    }
    const QJsonObject root{
        {QStringLiteral("version"), 1}, {QStringLiteral("files"), listed}, {QStringLiteral("symlinks"), QJsonObject()}};
    return QJsonDocument(root).toJson(QJsonDocument::Indented);
}

// The manifest is made before either file is appended, so it lists neither itself nor its
// signature. The stored bytes are exactly the signed ones. A second call on the same list would
// cover the first pair and append another under the same paths.
void BundleLayout::sign(QList<BundleFile>& files, const MinisignKey& key, const QString& trustedComment) {
    const QByteArray resources = codeResources(files);
    files.append({QStringLiteral("Contents/_CodeSignature/CodeResources"), resources, 0644, -1, 0});
    files.append({QStringLiteral("Contents/_CodeSignature/CodeResources.minisig"),
                  key.signPrehashed(resources, trustedComment), 0644, -1, 0});
}
