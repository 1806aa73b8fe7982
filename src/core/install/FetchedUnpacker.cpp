/*
 * Unpacks archive members on a thread pool while the file that holds them is still being filled.
 * The constructor sorts the needed ranges, arrived() counts down the bytes each one lacks and
 * queues a member at zero, and finish() queues the rest, waits, and compares the hashes. Each
 * worker writes only its own slot of m_hashes, which is sized up front and read after the wait, so
 * no lock is needed. The plan and the cancel flag are not copied and must outlive the object.
 */
#include "FetchedUnpacker.h"

#include "MemberFiles.h"

#include <QDir>
#include <QFile>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>

using namespace MemberFiles;

namespace {
constexpr int threads = 4;

bool isCancelled(const std::atomic<bool>* cancelled) {
    // A null flag means that nobody can cancel. Relaxed order is enough, as no other data is
    // passed through the flag.
    return cancelled && cancelled->load(std::memory_order_relaxed);
}
} // namespace

FetchedUnpacker::FetchedUnpacker(const DeltaAssembly::Plan& plan, const QList<qsizetype>& needed,
                                 const QString& partPath, QString staging, const std::atomic<bool>* cancelled)
    : m_plan(plan)
    , m_staging(std::move(staging))
    , m_cancelled(cancelled)
    , m_part(needed.isEmpty() ? -1 : ::open(QFile::encodeName(partPath).constData(), O_RDONLY | O_CLOEXEC))
    , m_hashes(static_cast<size_t>(plan.files.size())) {
    m_pool.setMaxThreadCount(threads);
    for (const qsizetype index : needed) {
        const RangeFetcher::Range& range = plan.files.at(index).range;
        m_pending.push_back({range.first, range.last, range.length(), index, false});
    }
    // arrived() searches this order by last byte, which works because ranges that do not overlap
    // ascend by both ends.
    std::sort(m_pending.begin(), m_pending.end(), [](const Pending& a, const Pending& b) { return a.first < b.first; });
}

FetchedUnpacker::~FetchedUnpacker() {
    // Set before the wait, so that queued members return at once. The descriptor may be closed
    // only when no worker reads from it.
    m_stop = true;
    m_pool.waitForDone();
    if (m_part >= 0)
        ::close(m_part);
}

void FetchedUnpacker::start(Pending& pending) {
    pending.started = true;
    const qsizetype index = pending.index;
    m_pool.start([this, index] {
        // Returning here leaves the slot empty, which finish() takes as a member that did not
        // unpack.
        if (m_stop || isCancelled(m_cancelled) || m_part < 0)
            return;
        const DeltaAssembly::Member& member = m_plan.files.at(index);
        m_hashes[static_cast<size_t>(index)] = unpackMember(m_part, member, QDir(m_staging).filePath(member.path));
    });
}

void FetchedUnpacker::arrived(qint64 offset, qint64 length) {
    const qint64 end = offset + length - 1;
    auto it = std::partition_point(m_pending.begin(), m_pending.end(),
                                   [offset](const Pending& pending) { return pending.last < offset; });
    for (; it != m_pending.end() && it->first <= end; ++it) {
        // For a member at 100-199 and a piece of 100 bytes from 150, `end` is 249 and the overlap
        // 199 - 150 + 1 = 50 bytes.
        it->remaining -= std::min(it->last, end) - std::max(it->first, offset) + 1;
        if (it->remaining <= 0 && !it->started)
            start(*it);
    }
}

Result<ArchiveExtractor::ExtractedFiles, QString> FetchedUnpacker::finish(const QByteArray& resources,
                                                                          const QByteArray& signature) {
    // With no members needed the file is never opened, so a missing descriptor is an error only
    // when something is pending.
    if (!m_pending.empty() && m_part < 0)
        return QStringLiteral("the fetched bytes could not be read");
    // What never showed as whole (a server that sent a range twice and another not) is tried now.
    for (Pending& pending : m_pending) {
        if (!pending.started)
            start(pending);
    }
    m_pool.waitForDone();
    // Asked before the hashes are looked at, or the slots that cancelled workers left empty would
    // be reported as failed unpacking.
    if (isCancelled(m_cancelled))
        return QStringLiteral("cancelled");
    ArchiveExtractor::ExtractedFiles files;
    for (const Pending& pending : m_pending) {
        const DeltaAssembly::Member& member = m_plan.files.at(pending.index);
        const auto& hash = m_hashes[static_cast<size_t>(pending.index)];
        if (!hash)
            return QStringLiteral("%1 did not unpack").arg(member.path);
        // Never installed: the bytes are not the ones the publisher signed.
        if (*hash != member.sha256)
            return QStringLiteral("%1 does not match the signed list").arg(member.path);
        files.insert(member.path, {hash, member.mode});
    }
    for (const auto& [member, data] :
         {std::pair{&m_plan.resources, &resources}, std::pair{&m_plan.signature, &signature}}) {
        const Descriptor file(createFile(QDir(m_staging).filePath(member->path), member->mode));
        if (!file.isOpen() || !writeAll(file.get(), data->constData(), data->size()))
            return QStringLiteral("the signature could not be written");
    }
    // The links come last, so no member or signature file is written through one of them. The key
    // is the link's path in the staging folder, the value its target.
    for (auto it = m_plan.links.cbegin(); it != m_plan.links.cend(); ++it) {
        if (::symlink(QFile::encodeName(*it).constData(),
                      QFile::encodeName(QDir(m_staging).filePath(it.key())).constData()) != 0)
            return QStringLiteral("the link %1 could not be made").arg(it.key());
    }
    return files;
}
