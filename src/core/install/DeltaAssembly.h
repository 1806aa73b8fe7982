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
#include <QThreadPool>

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

// The member's data, uncompressed, from `raw`: the bytes of its range. For the two small signature
// files; nothing when it does not unpack to its size or is larger than `limit`.
std::optional<QByteArray> inflateInMemory(const Member& member, QByteArrayView raw, qint64 limit);

// Creates the bundle's folders under `staging` and copies into it every file the installed copy at
// `installed` holds with the listed hash (a clone of its blocks where the file system offers it),
// hashing what was written. Which files to try, the installed copy's own signed list tells when
// it still verifies; otherwise each file is read. Returns the files taken; `needed` receives the indices into
// plan.files of the others.
Result<ArchiveExtractor::ExtractedFiles, QString> takeInstalled(const Plan& plan, const QString& installed,
                                                                const QString& staging, QList<qsizetype>& needed,
                                                                const std::atomic<bool>* cancelled);

// Unpacks the `needed` members (indices into plan.files) from `partPath`, the fetched bytes at
// their places in the archive, into `staging`, each as soon as its bytes are in, on a few threads
// of its own, while the rest still arrive. Main thread, but finish() blocks.
class FetchedUnpacker {
public:
    FetchedUnpacker(const Plan& plan, const QList<qsizetype>& needed, const QString& partPath, QString staging,
                    const std::atomic<bool>* cancelled);
    // Stops what has not started and waits for the rest.
    ~FetchedUnpacker();
    FetchedUnpacker(const FetchedUnpacker&) = delete;
    FetchedUnpacker& operator=(const FetchedUnpacker&) = delete;

    // `length` bytes from `offset` of the archive are in the file: starts the members now whole.
    void arrived(qint64 offset, qint64 length);

    // Blocking: waits for every member, each checked against its listed hash, then writes the
    // signature files and the links. The files written.
    Result<ArchiveExtractor::ExtractedFiles, QString> finish(const QByteArray& resources, const QByteArray& signature);

private:
    struct Pending {
        qint64 first = 0;
        qint64 last = 0;
        qint64 remaining = 0;
        qsizetype index = 0; // into plan.files
        bool started = false;
    };
    void start(Pending& pending);

    const Plan& m_plan;
    QString m_staging;
    const std::atomic<bool>* m_cancelled;
    std::atomic<bool> m_stop{false};
    int m_part = -1;
    std::vector<Pending> m_pending;                  // by their first byte
    std::vector<std::optional<QByteArray>> m_hashes; // by index into plan.files
    QThreadPool m_pool;
};
} // namespace DeltaAssembly
