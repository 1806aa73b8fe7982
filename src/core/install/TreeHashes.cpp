#include "TreeHashes.h"

#include "Sha256.h"

#include <QThreadPool>
#include <QtConcurrent/QtConcurrentMap>

#include <sys/stat.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <vector>

namespace fs = std::filesystem;

namespace {
constexpr int maxThreads = 8;

struct Entry {
    fs::path path;
    QString relative;
    qint64 size = 0;
    int mode = 0;
    std::optional<QByteArray> sha256;
};
} // namespace

std::optional<ArchiveExtractor::ExtractedFiles> TreeHashes::of(const QString& root) {
    const fs::path base = root.toStdString();
    std::vector<Entry> entries;
    std::error_code error;
    fs::recursive_directory_iterator it(base, fs::directory_options::none, error);
    for (; !error && it != fs::recursive_directory_iterator(); it.increment(error)) {
        const fs::file_status status = it->symlink_status(error);
        if (error)
            return std::nullopt;
        if (!fs::is_regular_file(status))
            continue;
        const auto size = static_cast<qint64>(it->file_size(error));
        if (error)
            return std::nullopt;
        entries.push_back({it->path(), QString::fromStdString(it->path().lexically_relative(base).generic_string()),
                           size, static_cast<int>(status.permissions()) & 0777, std::nullopt});
    }
    if (error)
        return std::nullopt;
    // The largest first, so that no thread is left with a large file at the end.
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.size > b.size; });
    QThreadPool pool;
    pool.setMaxThreadCount(std::clamp(QThread::idealThreadCount(), 1, maxThreads));
    std::atomic<bool> failed = false;
    QtConcurrent::blockingMap(&pool, entries, [&failed](Entry& entry) {
        if (failed.load())
            return;
        entry.sha256 = Sha256::fileHex(QString::fromStdString(entry.path.string()));
        if (!entry.sha256)
            failed = true;
    });
    if (failed.load())
        return std::nullopt;
    ArchiveExtractor::ExtractedFiles files;
    files.reserve(qsizetype(entries.size()));
    for (Entry& entry : entries)
        files.insert(entry.relative, {std::move(entry.sha256), entry.mode});
    return files;
}

qint64 TreeHashes::diskBytes(const QString& root) {
    const fs::path base = root.toStdString();
    const auto blocksOf = [](const fs::path& path) -> qint64 {
        struct stat status {};
        return ::lstat(path.c_str(), &status) == 0 ? qint64(status.st_blocks) * 512 : 0;
    };
    qint64 bytes = blocksOf(base);
    std::error_code error;
    fs::recursive_directory_iterator it(base, fs::directory_options::none, error);
    for (; !error && it != fs::recursive_directory_iterator(); it.increment(error))
        bytes += blocksOf(it->path());
    return bytes;
}
