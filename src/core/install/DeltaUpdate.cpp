/*
 * Assembles an updated bundle from the installed copy and selected byte ranges of the new archive,
 * giving up with a reason at the first step that fails. In assemble() each step feeds the next:
 * the archive's end leads to its directory, the directory to a plan, and the plan to the two
 * signature files, whose verified list decides what can be copied and what must be fetched.
 * Fetched bytes reach a sink by their archive offset, which stores them in MemoryRanges or in a
 * part file. fromTail() feeds those same sinks from the end fetched first. Copying and the last of
 * the unpacking run through QtConcurrent while the coroutine waits.
 */
#include "DeltaUpdate.h"

#include "AppInstallCancellation.h"
#include "DeltaAssembly.h"
#include "FetchedUnpacker.h"
#include "MemberFiles.h"
#include "RangeFetcher.h"
#include "ZipDirectory.h"

#include <QCoro/QCoroFuture>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QtConcurrent/QtConcurrentRun>

#include <memory>
#include <utility>

Q_LOGGING_CATEGORY(lcInstall, "quorvane.install")

namespace {
// The central directory of an archive this client takes is well below this.
constexpr qint64 maxDirectoryBytes = qint64{64} * 1024 * 1024;
// Passed to the unpacking of each of the two signature files as its limit, since they are held in
// memory.
constexpr qint64 maxSignatureBytes = qint64{16} * 1024 * 1024;

using Failure = DeltaUpdate::Failure;

// Cancellation is recognised by this exact word, so a step that stops for it has to give
// "cancelled" as its reason; any other wording counts as an ordinary failure.
Failure failure(const QString& reason) {
    return {reason, reason == u"cancelled"};
}

// Bytes fetched into memory, each range in its own buffer.
struct MemoryRanges {
    // Must stay declared before `data`: members are initialised in this order, and `data` takes
    // its count from `ranges`.
    QList<RangeFetcher::Range> ranges;
    QList<QByteArray> data;

    explicit MemoryRanges(QList<RangeFetcher::Range> wanted)
        : ranges(std::move(wanted))
        , data(ranges.size()) {}
    // A piece may cover several ranges or part of one, so it is clipped against each. With ranges
    // 100–199 and 200–249, 100 bytes at offset 150 put 50 bytes at position 50 of the first buffer
    // and 50 at position 0 of the second. Bytes outside every range are dropped.
    bool add(qint64 offset, QByteArrayView bytes) {
        for (qsizetype i = 0; i < ranges.size(); ++i) {
            const RangeFetcher::Range& range = ranges.at(i);
            const qint64 first = std::max(offset, range.first);
            const qint64 last = std::min(offset + bytes.size() - 1, range.last);
            if (first > last)
                continue;
            QByteArray& buffer = data[i];
            // Allocated when its first bytes come; a range that receives nothing keeps an empty
            // buffer.
            if (buffer.isEmpty())
                buffer.resize(range.length());
            std::copy_n(bytes.data() + (first - offset), last - first + 1, buffer.data() + (first - range.first));
        }
        return true;
    }
};

// Passes progress on in steps of at least one percentage point, and always the end.
class StepReporter {
public:
    StepReporter(DeltaUpdate::ProgressHandler handler, qint64 needed, qint64 total)
        : m_handler(std::move(handler))
        , m_needed(needed)
        , m_total(total) {}
    void add(qint64 bytes) {
        m_done += bytes;
        // Nothing needed counts as finished, which also avoids dividing by zero.
        const double fraction = m_needed > 0 ? std::min(1.0, double(m_done) / double(m_needed)) : 1.0;
        if (fraction >= 1.0 || fraction - m_last >= 0.01) {
            m_last = fraction;
            m_handler(m_needed, m_total, fraction);
        }
    }

private:
    DeltaUpdate::ProgressHandler m_handler;
    qint64 m_needed;
    qint64 m_total;
    qint64 m_done = 0;
    // Below zero, so that the first add() is passed on however small its share.
    double m_last = -1.0;
};
// Hands the ranges that lie in the archive's end, fetched already, to `sink`; returns the others,
// nothing when the sink refused.
std::optional<QList<RangeFetcher::Range>> fromTail(const QList<RangeFetcher::Range>& ranges, const QByteArray& tail,
                                                   qint64 tailStart, const RangeFetcher::Sink& sink) {
    QList<RangeFetcher::Range> rest;
    for (const RangeFetcher::Range& range : ranges) {
        // Only a range wholly inside the tail is served from it; one that crosses the tail's start
        // is fetched whole. With a tail of 300 bytes starting at 700, range 700–799 is taken from
        // position 0, while 650–749 goes to `rest`.
        if (range.first < tailStart || range.last >= tailStart + tail.size())
            rest.append(range);
        else if (!sink(range.first, QByteArrayView(tail).sliced(range.first - tailStart, range.length())))
            return std::nullopt;
    }
    return rest;
}
} // namespace

bool DeltaUpdate::applies(const QString& installRoot, const QString& preferredName) {
    const QFileInfo installed(QDir(installRoot).filePath(preferredName + QStringLiteral(".app")));
    // A symbolic link is refused even when it leads to a folder, as isDir() follows links.
    return !preferredName.isEmpty() && installed.isDir() && !installed.isSymLink();
}

void DeltaUpdate::logFallback(const QString& appName, const QString& reason) {
    qCInfo(lcInstall).noquote() << QStringLiteral("[Install] %1: downloading the whole archive, as only the changes "
                                                  "could not be fetched: %2")
                                       .arg(appName, reason);
}

// The strings and the URL are taken by value because the coroutine outlives the call that starts
// it. `network` and `cancellation` are not copied: both must live until the task ends, and
// `cancellation` must not be null.
QCoro::Task<Result<ArchiveExtractor::Bundle, Failure>>
DeltaUpdate::assemble(QUrl url, QString preferredName, QString installRoot, QString workingDirectory,
                      ProgressHandler progress, QNetworkAccessManager& network, AppInstallCancellation* cancellation) {
    RangeFetcher fetcher(network, url);
    QByteArray tail;
    if (const auto failed = co_await fetcher.fetchTail(ZipDirectory::tailSize, tail, cancellation))
        co_return failure(cancellation->isCancelled() ? QStringLiteral("cancelled") : *failed);
    const qint64 archiveSize = fetcher.archiveSize();
    const std::optional<ZipDirectory::Location> location = ZipDirectory::locate(tail, archiveSize);
    if (!location || location->size > maxDirectoryBytes)
        co_return failure(QStringLiteral("the archive’s directory is not one this client reads"));

    // The directory, from the end already fetched when it lies there.
    QByteArray directory;
    const qint64 tailStart = archiveSize - tail.size();
    // With an archive of 10000 bytes and a tail of 4000, the tail starts at 6000, so a directory
    // at 7000 begins at position 1000 of it.
    if (location->offset >= tailStart) {
        directory = tail.mid(location->offset - tailStart, location->size);
    } else {
        MemoryRanges fetched({{location->offset, location->offset + location->size - 1}});
        const auto sink = [&fetched](qint64 offset, QByteArrayView bytes) { return fetched.add(offset, bytes); };
        // The end of a range is inclusive, so an empty directory would give one that ends before
        // it starts; it is not requested.
        if (location->size > 0) {
            if (const auto failed = co_await fetcher.fetch(fetched.ranges, sink, cancellation))
                co_return failure(*failed);
        }
        directory = fetched.data.first();
    }
    const std::optional<QList<ZipDirectory::Entry>> entries = ZipDirectory::read(directory, *location);
    // Locals live in the coroutine's frame until it ends, so the raw directory would otherwise
    // stay in memory through the whole download.
    directory.clear();
    if (!entries)
        co_return failure(QStringLiteral("the archive’s directory is not one this client reads"));
    Result<DeltaAssembly::Plan, QString> planned = DeltaAssembly::plan(*entries, *location, preferredName);
    if (!planned)
        co_return failure(planned.error());
    auto plan = std::make_shared<DeltaAssembly::Plan>(std::move(planned).value());
    // Looked up under the name the archive gives, which the check in applies() did not know.
    const QString installed = QDir(installRoot).filePath(plan->bundleName);
    if (!QFileInfo(installed).isDir())
        co_return failure(QStringLiteral("no copy of %1 is installed").arg(plan->bundleName));

    // The signed list first: nothing is fetched for a list that does not verify.
    MemoryRanges signatureFiles({plan->resources.range, plan->signature.range});
    // Holds `signatureFiles` by reference. The buffers keep the order given to the constructor,
    // whatever order the bytes come in: resources at 0, signature at 1.
    const auto signatureSink = [&signatureFiles](qint64 offset, QByteArrayView bytes) {
        return signatureFiles.add(offset, bytes);
    };
    // They usually lie at the end, which came with the directory.
    const auto signatureRanges =
        fromTail(RangeFetcher::coalesce(signatureFiles.ranges), tail, tailStart, signatureSink);
    if (signatureRanges && !signatureRanges->isEmpty()) {
        if (const auto failed = co_await fetcher.fetch(*signatureRanges, signatureSink, cancellation))
            co_return failure(*failed);
    }
    const auto resources = MemberFiles::inflateInMemory(plan->resources, signatureFiles.data.at(0), maxSignatureBytes);
    const auto signature = MemberFiles::inflateInMemory(plan->signature, signatureFiles.data.at(1), maxSignatureBytes);
    if (!resources || !signature)
        co_return failure(QStringLiteral("the signature files did not unpack"));
    const auto list = BundleSignature::signedList(*resources, *signature, BundleSignature::trustedKeys());
    if (!list)
        co_return failure(QStringLiteral("the signed list does not verify"));
    // Has to run before the plan is handed on below: it fills in the hashes and link targets that
    // the copying relies on.
    if (const auto mismatch = DeltaAssembly::match(*plan, *list))
        co_return failure(*mismatch);

    const QString staging = QDir(workingDirectory).filePath(QStringLiteral("extracted/") + plan->bundleName);
    if (!QDir().mkpath(QFileInfo(staging).absolutePath()))
        co_return failure(QStringLiteral("the working folder could not be written"));
    // QtConcurrent::run copies its arguments, so the list goes in through std::ref for the indices
    // to come back. The worker writes it, and it is read only after the await.
    auto needed = std::make_shared<QList<qsizetype>>();
    QFuture<Result<ArchiveExtractor::ExtractedFiles, QString>> taking = QtConcurrent::run(
        DeltaAssembly::takeInstalled, *plan, installed, staging, std::ref(*needed), cancellation->flag());
    Result<ArchiveExtractor::ExtractedFiles, QString> kept = co_await taking;
    if (!kept)
        co_return failure(kept.error());

    QList<RangeFetcher::Range> ranges;
    for (const qsizetype index : std::as_const(*needed))
        ranges.append(plan->files.at(index).range);
    ranges = RangeFetcher::coalesce(ranges);
    // Counted over the coalesced ranges and including what the tail supplies, because the sink
    // reports those bytes too; the fraction can then reach 1.0.
    qint64 neededBytes = 0;
    for (const RangeFetcher::Range& range : std::as_const(ranges))
        neededBytes += range.length();
    StepReporter reporter(progress, neededBytes, archiveSize);
    const QByteArray end = std::exchange(tail, {});
    progress(neededBytes, archiveSize, 0.0);

    // Each byte is written at the offset it has in the archive, so the ranges apply to this file
    // unchanged and the parts not fetched are left as gaps. NewOnly makes a file already there an
    // error.
    const QString partPath = QDir(workingDirectory).filePath(QStringLiteral("changes.part"));
    QFile part(partPath);
    if (!ranges.isEmpty() && !part.open(QIODevice::WriteOnly | QIODevice::NewOnly | QIODevice::Unbuffered))
        co_return failure(part.errorString());
    // Members are unpacked as their bytes come in, on threads of the unpacker's own.
    auto unpacker = std::make_shared<FetchedUnpacker>(*plan, *needed, partPath, staging, cancellation->flag());
    if (!ranges.isEmpty()) {
        const auto sink = [&part, &reporter, &unpacker](qint64 offset, QByteArrayView bytes) {
            // The write comes before arrived(): the unpacker is given the file's path, not this
            // handle, and may go for the bytes as soon as it is told of them. Being unbuffered,
            // the file has them by then.
            if (!part.seek(offset) || part.write(bytes.data(), bytes.size()) != bytes.size())
                return false;
            unpacker->arrived(offset, bytes.size());
            reporter.add(bytes.size());
            return true;
        };
        const std::optional<QList<RangeFetcher::Range>> rest = fromTail(ranges, end, tailStart, sink);
        std::optional<QString> failed;
        if (!rest)
            failed = QStringLiteral("the fetched bytes could not be written");
        else if (!rest->isEmpty())
            failed = co_await fetcher.fetch(*rest, sink, cancellation);
        part.close();
        if (failed) {
            // Dropped before the file is removed, as its threads work from that file; the sink
            // holds only a reference to this pointer, so it does not keep the unpacker alive.
            unpacker.reset();
            // Not kept beside the whole archive that comes next.
            QFile::remove(partPath);
            co_return failure(*failed);
        }
    } else {
        // With nothing to fetch no bytes will be counted, so this reports the fraction as 1.0.
        reporter.add(0);
    }

    // Runs even when no member was fetched, since the two signature files are not among plan.files
    // and are handed over here. The task holds its own reference to the unpacker and its own
    // copies of both files.
    QFuture<Result<ArchiveExtractor::ExtractedFiles, QString>> unpacking = QtConcurrent::run(
        [unpacker, resources = *resources, signature = *signature] { return unpacker->finish(resources, signature); });
    Result<ArchiveExtractor::ExtractedFiles, QString> fetched = co_await unpacking;
    unpacker.reset();
    QFile::remove(partPath);
    if (!fetched)
        co_return failure(fetched.error());
    ArchiveExtractor::Bundle bundle{staging, kept.value()};
    // The two sets do not overlap: the fetched files are those whose indices takeInstalled() put
    // in `needed`, the kept ones are the rest.
    bundle.files.insert(fetched.value());
    co_return bundle;
}
