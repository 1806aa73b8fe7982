#pragma once

#include "ArchiveExtractor.h"
#include "BundleSignature.h"
#include "RangeFetcher.h"
#include "Result.h"
#include "ZipDirectory.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <atomic>
#include <optional>
#include <vector>

// The blocking steps of an update that fetches only what changed: which members of the new
// archive make up its bundle, which of them the installed copy already has, and unpacking the
// fetched ones. Every failure is a reason in words, for the line that says why the whole archive
// is downloaded instead. Run off the main thread.
namespace DeltaAssembly {
// A regular file of the new bundle.
struct Member {
    QString path; // relative to the bundle
    ZipDirectory::Entry entry;
    int mode = 0;              // as the archive gives it (masked with 0777)
    QByteArray sha256;         // as the signed list gives it
    RangeFetcher::Range range; // its local header, data and anything up to the next member
};

struct Plan {
    QString bundleName; // "<Name>.app", as the archive names it
    QStringList folders;
    QList<Member> files;           // without the two signature files
    QHash<QString, QString> links; // path → target, from the signed list
    Member resources;
    Member signature;
};

// The bundle's members among the archive's entries (the bundle chosen as a full install chooses
// it). Only the layouts a full install takes without question: plain relative names, files, folders
// and links, stored or deflated, not encrypted, each name once, Unix modes.
Result<Plan, QString> plan(const QList<ZipDirectory::Entry>& entries, const ZipDirectory::Location& location,
                           const QString& preferredName);

// Checks the plan against the signed list: every file and link listed, with the same mode; records
// the hashes and link targets.
std::optional<QString> match(Plan& plan, const BundleSignature::ResourceList& list);

// Creates the bundle's folders under `staging` and copies into it every file the installed copy at
// `installed` holds with the listed hash (a clone of its blocks where the file system offers it),
// hashing what was written. Which files to try, the installed copy's own signed list tells when
// it still verifies; otherwise each file is read. Returns the files taken; `needed` receives the indices into
// plan.files of the others.
Result<ArchiveExtractor::ExtractedFiles, QString> takeInstalled(const Plan& plan, const QString& installed,
                                                                const QString& staging, QList<qsizetype>& needed,
                                                                const std::atomic<bool>* cancelled);

} // namespace DeltaAssembly
