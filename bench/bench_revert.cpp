// A revert of a large app measured inside the process, beside what it is made of: a signed app of
// 200 MB in 2,000 files is installed and updated once (so its earlier version is kept), then
//   Revert            KeptVersions::revert(): the kept copy's signature check and the swap
//   TreeHashes        the check's hashing of every file of the bundle, on the threads the revert uses
//   HashOnOneThread   the same hashes on one thread, the way a plain loop would take them
//   ReadOnOneThread   every file read into a buffer and thrown away, on one thread: the floor of
//                     anything that reads the bundle whole
// Each iteration of Revert swaps the two versions, so every one checks a whole bundle.
//
//   build/release/bench/bench_revert [--benchmark_repetitions=3]
//   QUORVANE_BENCH_BYTES=… QUORVANE_BENCH_FILES=… change the app's size.
//
// Goal: a revert of the 200 MB app in at most 50 ms.
#include "TestPublisher.h"
#include "install/InstallSteps.h"
#include "install/KeptVersions.h"
#include "install/Sha256.h"
#include "install/TreeHashes.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <random>
#include <vector>

namespace {
const QString appName = QStringLiteral("Bench Revert");

qint64 settingOr(const char* name, qint64 fallback) {
    bool ok = false;
    const qint64 value = qEnvironmentVariable(name).toLongLong(&ok);
    return ok && value > 0 ? value : fallback;
}

// Files of random bytes (nothing a file system could share or compress) in 50 folders.
bool writeFiles(const QString& bundle, qint64 totalBytes, int fileCount, std::uint32_t seed) {
    std::mt19937_64 random(seed);
    const qint64 each = totalBytes / fileCount;
    std::vector<std::uint64_t> words(static_cast<std::size_t>((each + 7) / 8));
    for (int i = 0; i < fileCount; ++i) {
        const QString folder = bundle + QStringLiteral("/Contents/Resources/part%1").arg(i % 50);
        QDir().mkpath(folder);
        for (std::uint64_t& word : words)
            word = random();
        QFile file(folder + QStringLiteral("/file%1.bin").arg(i));
        if (!file.open(QIODevice::WriteOnly) || file.write(reinterpret_cast<const char*>(words.data()), each) != each)
            return false;
    }
    return true;
}

// An install folder holding version 2.0 of the app, with 1.0 kept.
class Fixture {
public:
    Fixture() {
        const qint64 totalBytes = settingOr("QUORVANE_BENCH_BYTES", 200'000'000);
        const int fileCount = static_cast<int>(settingOr("QUORVANE_BENCH_FILES", 2000));
        const QString root = m_folder.filePath(QStringLiteral("root"));
        QDir().mkpath(root);
        for (const char* name : {"data", "run", "staging"})
            QDir().mkpath(m_folder.filePath(QString::fromLatin1(name)));
        QFile::setPermissions(m_folder.filePath(QStringLiteral("run")),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        qputenv("QUORVANE_INSTALL_ROOT", QFile::encodeName(root));
        qputenv("XDG_DATA_HOME", QFile::encodeName(m_folder.filePath(QStringLiteral("data"))));
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(m_folder.filePath(QStringLiteral("run"))));
        qputenv("QUORVANE_PUBLISHER_KEYS", m_publisher.publicKey().toLatin1());

        for (const QString& version : {QStringLiteral("1.0"), QStringLiteral("2.0")}) {
            const QString staging = m_folder.filePath(QStringLiteral("staging/") + version);
            const QString bundle = TestPublisher::writeBundle(staging, appName, version);
            if (!writeFiles(bundle, totalBytes, fileCount, version == u"1.0" ? 1 : 2) || !m_publisher.sign(bundle) ||
                !KeptVersions::installKeeping(bundle, root)) {
                std::fprintf(stderr, "could not set up the app %s\n", qPrintable(version));
                return;
            }
        }
        m_bundle = QDir(root).filePath(appName + QStringLiteral(".app"));
        m_bytes = totalBytes;
        ::sync();
    }

    bool isReady() const { return !m_bundle.isEmpty() && KeptVersions::find(appName).has_value(); }
    QString bundle() const { return m_bundle; }
    qint64 bytes() const { return m_bytes; }

    // Every regular file of the installed copy.
    std::vector<std::string> files() const {
        std::vector<std::string> paths;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(m_bundle.toStdString())) {
            if (entry.is_regular_file())
                paths.push_back(entry.path().string());
        }
        return paths;
    }

private:
    QTemporaryDir m_folder{QDir::current().filePath(QStringLiteral("bench-revert-XXXXXX"))};
    TestPublisher m_publisher;
    QString m_bundle;
    qint64 m_bytes = 0;
};

Fixture& fixture() {
    static Fixture made;
    return made;
}

bool ready(benchmark::State& state) {
    if (fixture().isReady())
        return true;
    state.SkipWithError("the app could not be set up");
    return false;
}

void Revert(benchmark::State& state) {
    if (!ready(state))
        return;
    for (auto _ : state) {
        const auto reverted = KeptVersions::revert(appName);
        if (!reverted) {
            state.SkipWithError(qPrintable(reverted.error().message()));
            return;
        }
    }
    state.SetBytesProcessed(state.iterations() * fixture().bytes());
}

void TreeHashesOfBundle(benchmark::State& state) {
    if (!ready(state))
        return;
    for (auto _ : state) {
        const auto files = TreeHashes::of(fixture().bundle());
        if (!files) {
            state.SkipWithError("a file could not be read");
            return;
        }
        benchmark::DoNotOptimize(files->size());
    }
    state.SetBytesProcessed(state.iterations() * fixture().bytes());
}

void HashOnOneThread(benchmark::State& state) {
    if (!ready(state))
        return;
    const std::vector<std::string> paths = fixture().files();
    for (auto _ : state) {
        for (const std::string& path : paths)
            benchmark::DoNotOptimize(Sha256::fileHex(QString::fromStdString(path)));
    }
    state.SetBytesProcessed(state.iterations() * fixture().bytes());
}

void ReadOnOneThread(benchmark::State& state) {
    if (!ready(state))
        return;
    const std::vector<std::string> paths = fixture().files();
    constexpr std::size_t pieceSize = 256 * 1024;
    const auto buffer = std::make_unique<char[]>(pieceSize);
    for (auto _ : state) {
        for (const std::string& path : paths) {
            const int file = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
            while (file >= 0 && ::read(file, buffer.get(), pieceSize) > 0) {
            }
            if (file >= 0)
                ::close(file);
        }
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * fixture().bytes());
}
} // namespace

BENCHMARK(Revert)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
BENCHMARK(TreeHashesOfBundle)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
BENCHMARK(HashOnOneThread)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
BENCHMARK(ReadOnOneThread)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
