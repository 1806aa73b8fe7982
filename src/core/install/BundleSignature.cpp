#include "BundleSignature.h"

#include "Sha256.h"
#include "TreeHashes.h"

#include <QFile>
#include <QHash>
#include <QJsonDocument>
#include <QJsonObject>

#include <sodium.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <system_error>

namespace fs = std::filesystem;

namespace {
constexpr qint64 maxResourcesSize = qint64{16} * 1024 * 1024;

using BundleSignature::ResourceList;

std::optional<QByteArray> readSmallRegularFile(const fs::path& path) {
    std::error_code error;
    // The status is that of the path itself, so a link put in place of the file is refused instead
    // of followed.
    if (!fs::is_regular_file(fs::symlink_status(path, error)))
        return std::nullopt;
    QFile file(QString::fromStdString(path.string()));
    if (file.size() > maxResourcesSize || !file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return file.readAll();
}

bool isHexDigest(const QString& text) {
    if (text.size() != qint64{2} * crypto_hash_sha256_BYTES)
        return false;
    return std::all_of(text.begin(), text.end(),
                       [](QChar c) { return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f'); });
}

std::optional<ResourceList> parseResources(const QByteArray& data) {
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(data, &parseError);
    if (parseError.error != QJsonParseError::NoError || !document.isObject())
        return std::nullopt;
    const QJsonObject root = document.object();
    // The files object is required even when empty; symlinks may be left out, which reads as no
    // links, but a null there is refused.
    if (root.value(u"version") != QJsonValue(1) || !root.value(u"files").isObject() ||
        !(root.value(u"symlinks").isObject() || root.value(u"symlinks").isUndefined()))
        return std::nullopt;

    ResourceList list;
    const QJsonObject files = root.value(u"files").toObject();
    for (auto it = files.begin(); it != files.end(); ++it) {
        // A value that is not an object becomes an empty one here, and its missing hash then fails
        // the digest test below.
        const QJsonObject file = it.value().toObject();
        const QString sha256 = file.value(u"sha256").toString();
        bool modeOk = false;
        // The mode is a string of octal digits: "755" gives 0755, while "1755" exceeds 0777 and
        // rejects the whole list.
        const int mode = file.value(u"mode").toString().toInt(&modeOk, 8);
        if (!isHexDigest(sha256) || !modeOk || mode < 0 || mode > 0777)
            return std::nullopt;
        list.files.insert(it.key(), {sha256.toLatin1(), mode});
    }
    const QJsonObject symlinks = root.value(u"symlinks").toObject();
    for (auto it = symlinks.begin(); it != symlinks.end(); ++it) {
        if (!it.value().isString())
            return std::nullopt;
        list.symlinks.insert(it.key(), it.value().toString());
    }
    return list;
}

bool signatureVerifies(const QByteArray& resources, const QByteArray& signature, const QList<MinisignPublicKey>& keys) {
    return std::any_of(keys.begin(), keys.end(),
                       [&](const MinisignPublicKey& key) { return key.verifies(resources, signature); });
}

bool modeMatches(int mode, int listed, BundleSignature::Modes modes) {
    if (modes == BundleSignature::Modes::asArchived)
        return mode == listed;
    const int installed = (listed & 0111) ? 0755 : 0644;
    // Nothing beyond what installing gives; the owner runs what is listed as runnable, and only that.
    return (mode & ~installed) == 0 && ((mode & 0100) != 0) == ((listed & 0111) != 0);
}

// Every file and link of the bundle against the list; anything else fails.
bool contentsMatch(const fs::path& bundle, const ResourceList& list, const ArchiveExtractor::ExtractedFiles& extracted,
                   BundleSignature::Modes modes) {
    const QString resourcesName = QString::fromLatin1(BundleSignature::resourcesPath);
    const QString signatureName = QString::fromLatin1(BundleSignature::signaturePath);
    const std::optional<std::vector<TreeHashes::Entry>> entries =
        TreeHashes::walk(QString::fromStdString(bundle.string()));
    if (!entries)
        return false;
    qsizetype seenFiles = 0;
    qsizetype seenLinks = 0;
    for (const TreeHashes::Entry& entry : *entries) {
        using Kind = TreeHashes::Entry::Kind;
        if (entry.kind == Kind::folder)
            continue;
        const QString relative = QString::fromStdString(entry.relative);
        if (entry.kind == Kind::link) {
            std::error_code error;
            const auto listed = list.symlinks.constFind(relative);
            const QString target = QString::fromStdString(fs::read_symlink(bundle / entry.relative, error).string());
            if (error || listed == list.symlinks.cend() || *listed != target ||
                !ArchiveExtractor::linkStaysInside(relative, target))
                return false;
            ++seenLinks;
            continue;
        }
        if (entry.kind != Kind::file)
            return false;
        if (relative == resourcesName || relative == signatureName)
            continue;
        // A file from the archive is checked with the mode the archive gave it: what lands on disk
        // is normalised.
        const auto listed = list.files.constFind(relative);
        const auto known = extracted.constFind(relative);
        const int mode = known != extracted.cend() ? known->mode : entry.mode;
        if (listed == list.files.cend() || !modeMatches(mode, listed->mode, modes))
            return false;
        const std::optional<QByteArray> hash =
            known != extracted.cend() && known->sha256
                ? *known->sha256
                : Sha256::fileHex(QString::fromStdString((bundle / entry.relative).string()));
        if (!hash || *hash != listed->sha256)
            return false;
        ++seenFiles;
    }
    // Each path appears once in a walk: the counts say whether every listed entry was seen.
    return seenFiles == list.files.size() && seenLinks == list.symlinks.size();
}
} // namespace

QList<MinisignPublicKey> BundleSignature::trustedKeys() {
    QString configured = qEnvironmentVariable("QUORVANE_PUBLISHER_KEYS");
    // Only a blank variable falls back to the built-in keys. A value such as "," yields no keys at
    // all, and verify() then refuses every bundle.
    if (configured.trimmed().isEmpty())
        configured = QStringLiteral(QUORVANE_DEFAULT_PUBLISHER_KEYS);
    QList<MinisignPublicKey> keys;
    for (const QString& line : configured.split(u',', Qt::SkipEmptyParts)) {
        if (const auto key = MinisignPublicKey::fromBase64(line.trimmed()))
            keys.append(*key);
    }
    return keys;
}

std::optional<MinisignPublicKey> BundleSignature::signer(const QString& bundlePath,
                                                         const QList<MinisignPublicKey>& keys) {
    const fs::path bundle(bundlePath.toStdString());
    const std::optional<QByteArray> resources = readSmallRegularFile(bundle / resourcesPath);
    const std::optional<QByteArray> signature = readSmallRegularFile(bundle / signaturePath);
    if (!resources || !signature || sodium_init() < 0)
        return std::nullopt;
    for (const MinisignPublicKey& key : keys) {
        if (key.verifies(*resources, *signature))
            return key;
    }
    return std::nullopt;
}

bool BundleSignature::carriesSignature(const QString& bundlePath) {
    std::error_code error;
    return fs::exists(fs::symlink_status(fs::path(bundlePath.toStdString()) / signaturePath, error));
}

bool BundleSignature::verify(const QString& bundlePath, const QList<MinisignPublicKey>& keys,
                             const ArchiveExtractor::ExtractedFiles& extracted, Modes modes) {
    const std::optional<ResourceList> list = bundleList(bundlePath, keys);
    return list && matches(bundlePath, *list, extracted, modes);
}

std::optional<BundleSignature::ResourceList> BundleSignature::bundleList(const QString& bundlePath,
                                                                         const QList<MinisignPublicKey>& keys) {
    const fs::path bundle(bundlePath.toStdString());
    std::error_code error;
    if (keys.isEmpty() || !fs::is_directory(fs::symlink_status(bundle, error)) || sodium_init() < 0)
        return std::nullopt;
    const std::optional<QByteArray> resources = readSmallRegularFile(bundle / resourcesPath);
    const std::optional<QByteArray> signature = readSmallRegularFile(bundle / signaturePath);
    if (!resources || !signature)
        return std::nullopt;
    return signedList(*resources, *signature, keys);
}

bool BundleSignature::matches(const QString& bundlePath, const ResourceList& list,
                              const ArchiveExtractor::ExtractedFiles& extracted, Modes modes) {
    const fs::path bundle(bundlePath.toStdString());
    std::error_code error;
    return fs::is_directory(fs::symlink_status(bundle, error)) && contentsMatch(bundle, list, extracted, modes);
}

std::optional<BundleSignature::ResourceList> BundleSignature::signedList(const QByteArray& resources,
                                                                         const QByteArray& signature,
                                                                         const QList<MinisignPublicKey>& keys) {
    if (keys.isEmpty() || resources.size() > maxResourcesSize || sodium_init() < 0 ||
        !signatureVerifies(resources, signature, keys))
        return std::nullopt;
    return parseResources(resources);
}
