/*
 * Walks the entries of an already read zip and returns text for the first rule broken, so later
 * steps can rely on earlier ones. The single top folder is settled first, then the property list
 * and the program it names. The signature over CodeResources is verified before its JSON is
 * parsed, and the hashes and modes in it are then compared with the entries.
 */
#include "ArchiveChecks.h"

#include <QCryptographicHash>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

QString plistString(const QByteArray& plist, const QString& key) {
    const QRegularExpression pattern(
        QStringLiteral("<key>%1</key>\\s*<string>([^<]*)</string>").arg(QRegularExpression::escape(key)));
    // A failed match captures nothing, so a missing key and an empty value both come back as empty
    // text.
    return pattern.match(QString::fromUtf8(plist)).captured(1);
}

QString checkSignedBundle(const ZipContents& zip, const QString& name, const QString& version,
                          const QString& publisherKey) {
    if (!zip.valid)
        return QStringLiteral("not a readable zip");
    const QString root = name + QStringLiteral(".app/");
    // The list is sorted and free of duplicates, so one comparison covers everything. A stray
    // "notes.txt" or "../x" adds a second root and fails.
    if (zip.topLevel() != QStringList{name + QStringLiteral(".app")})
        return QStringLiteral("top level is ") + zip.topLevel().join(u',');
    const QByteArray plist = zip.files.value(root + QStringLiteral("Contents/Info.plist")).data;
    if (plistString(plist, QStringLiteral("CFBundleShortVersionString")) != version)
        return QStringLiteral("Info.plist has another version");
    const QString executable = plistString(plist, QStringLiteral("CFBundleExecutable"));
    const auto program = zip.files.constFind(root + QStringLiteral("Contents/MacOS/") + executable);
    // The end check must stand before the uses of `program`. The mode has to match exactly, so
    // 0775 is refused too.
    if (executable.isEmpty() || program == zip.files.constEnd() || program->mode != 0755 ||
        !program->data.startsWith("#!/bin/sh"))
        return QStringLiteral("no executable program");

    const QString resourcesPath = root + QStringLiteral("Contents/_CodeSignature/CodeResources");
    const QByteArray resources = zip.files.value(resourcesPath).data;
    QString output;
    if (!minisignAccepts(resources, zip.files.value(resourcesPath + QStringLiteral(".minisig")).data, publisherKey,
                         &output))
        return QStringLiteral("minisign refused: ") + output;
    const QJsonObject document = QJsonDocument::fromJson(resources).object();
    const QJsonObject listed = document.value(u"files").toObject();
    if (document.value(u"version").toInt() != 1 || !document.value(u"symlinks").isObject())
        return QStringLiteral("CodeResources has the wrong shape");
    int regularFiles = 0;
    for (auto it = zip.files.constBegin(); it != zip.files.constEnd(); ++it) {
        const QString relative = it.key().mid(root.size());
        // The list cannot hold its own hash, and the signature is made over the finished list, so
        // neither is expected in it.
        if (relative == u"Contents/_CodeSignature/CodeResources" ||
            relative == u"Contents/_CodeSignature/CodeResources.minisig")
            continue;
        ++regularFiles;
        const QJsonObject entry = listed.value(relative).toObject();
        const QString hash =
            QString::fromLatin1(QCryptographicHash::hash(it->data, QCryptographicHash::Sha256).toHex());
        // An entry that is not listed gives an empty object, whose empty hash never equals 64 hex
        // digits, so extra files are reported here.
        if (entry.value(u"sha256").toString() != hash)
            return QStringLiteral("hash differs for ") + relative;
        // The mode is stored as octal text: "755" parsed in base 8 is 493, which equals 0755.
        if (entry.value(u"mode").toString().toInt(nullptr, 8) != (it->mode & 0777))
            return QStringLiteral("mode differs for ") + relative;
    }
    // Each file counted above was found in the list, so a different total means leftovers: 5
    // listed against 4 counted is one missing file.
    if (regularFiles != listed.size())
        return QStringLiteral("CodeResources lists files that are missing");
    return {};
}
