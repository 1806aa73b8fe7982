#pragma once

#include "ArchiveExtractor.h"
#include "DeltaAssembly.h"
#include "Result.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QThreadPool>

#include <atomic>
#include <optional>
#include <vector>

// Unpacks the `needed` members (indices into plan.files) from `partPath`, the fetched bytes at
// their places in the archive, into `staging`, each as soon as its bytes are in, on a few threads
// of its own, while the rest still arrive. Main thread, but finish() blocks.
class FetchedUnpacker {
public:
    FetchedUnpacker(const DeltaAssembly::Plan& plan, const QList<qsizetype>& needed, const QString& partPath,
                    QString staging, const std::atomic<bool>* cancelled);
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

    const DeltaAssembly::Plan& m_plan;
    QString m_staging;
    const std::atomic<bool>* m_cancelled;
    std::atomic<bool> m_stop{false};
    int m_part = -1;
    std::vector<Pending> m_pending;                  // by their first byte
    std::vector<std::optional<QByteArray>> m_hashes; // by index into plan.files
    QThreadPool m_pool;
};
