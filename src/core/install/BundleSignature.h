#pragma once

#include "ArchiveExtractor.h"
#include "MinisignPublicKey.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>

#include <optional>

// The signature of an app bundle: Contents/_CodeSignature/CodeResources lists the hash and mode of
// every file and the target of every link; CodeResources.minisig beside it is a publisher's
// minisign signature of that list. Blocking; run it off the main thread.
namespace BundleSignature {
inline constexpr auto resourcesPath = "Contents/_CodeSignature/CodeResources";
inline constexpr auto signaturePath = "Contents/_CodeSignature/CodeResources.minisig";

struct ListedFile {
    QByteArray sha256; // lower-case hex
    int mode = 0;
};
// What CodeResources lists, by path relative to the bundle.
struct ResourceList {
    QHash<QString, ListedFile> files;
    QHash<QString, QString> symlinks; // their targets
};

// The list in `resources` when `signature` is a signature of it by one of `keys`; nothing when it
// is not, or when the list cannot be read.
std::optional<ResourceList> signedList(const QByteArray& resources, const QByteArray& signature,
                                       const QList<MinisignPublicKey>& keys);

// Which of `keys` signed the list of the bundle at `bundlePath` (the signature only; the files are
// not read): nothing when none did or the bundle has no readable list.
std::optional<MinisignPublicKey> signer(const QString& bundlePath, const QList<MinisignPublicKey>& keys);
// Whether the bundle carries a signature file at all, good or not.
bool carriesSignature(const QString& bundlePath);

// QUORVANE_PUBLISHER_KEYS when set, otherwise the keys the client was built with. Keys that cannot
// be read are left out.
QList<MinisignPublicKey> trustedKeys();

// How the modes of `extracted` and of the disk are held against the listed ones: as the archive
// gave them (equal), or as an installation leaves them on disk (ArchiveExtractor: execute bits give
// 0755, none 0644, less what the umask takes), for a copy checked again after it was installed.
enum class Modes { asArchived, asInstalled };

// Strict: the list is signed by one of `keys`; every file and link in the bundle (but the two
// signature files) is listed with a matching hash, mode or target; nothing listed is missing;
// links are relative and stay inside the bundle; there is nothing else. `extracted` holds the
// files as the archive gave them (hash and mode), by path relative to the bundle; other files are
// read and their modes taken from the disk.
bool verify(const QString& bundlePath, const QList<MinisignPublicKey>& keys,
            const ArchiveExtractor::ExtractedFiles& extracted = {}, Modes modes = Modes::asArchived);

// verify() in two steps, for a caller that reads the list while the files are hashed: the signed
// list of the bundle (nothing when it is not signed by one of `keys` or cannot be read), then the
// bundle's files and links against it.
std::optional<ResourceList> bundleList(const QString& bundlePath, const QList<MinisignPublicKey>& keys);
bool matches(const QString& bundlePath, const ResourceList& list, const ArchiveExtractor::ExtractedFiles& extracted,
             Modes modes);
} // namespace BundleSignature
