// Decoding + applying a shelf document of 10,000 apps and 500 banners, and each catalog query,
// measured beside QJsonDocument::fromJson of the same bytes.
//
//   build/release/bench/bench_catalog
//
// Goals: decode + apply within 3× of the bare parse; search under 5 ms per keystroke; the applied
// catalog under 2 KiB per app (the "bytesPerApp" counter).
#include "ShelfGenerator.h"
#include "catalog/CatalogQueries.h"
#include "catalog/CatalogStore.h"
#include "catalog/ShelfDecoder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <malloc.h>

namespace {
constexpr int appCount = 10'000;
constexpr int bannerCount = 500;
constexpr int installedCount = 200;

// Generated on the first call and shared afterwards. main() reaches it through writeBundles(), so
// generation falls outside every measurement.
const QByteArray& shelfBytes() {
    static const QByteArray bytes = ShelfGenerator::document(appCount, bannerCount);
    return bytes;
}

// No network and no cache: the benchmark applies documents itself.
class OfflineShelfService : public ShelfServicing {
public:
    // Completes with an error without awaiting anything, so a fetch could not replace the applied
    // document.
    QCoro::Task<Result<ShelfResponse, ShelfFetchError>> fetchShelf() override {
        co_return ShelfFetchError::invalidResponse();
    }
    std::optional<ShelfResponse> loadCachedShelf() override { return std::nullopt; }
};

std::unique_ptr<CatalogStore> emptyStore() {
    return std::make_unique<CatalogStore>(QList<CatalogApp>(), std::make_unique<OfflineShelfService>(),
                                          Clock::system());
}

// The store with the document applied and some of its apps installed.
CatalogStore& appliedStore() {
    // Built once, on first use, and shared by the query benchmarks. That first use must come after
    // main() has set the install root and written the bundles, or reloadInstalled() would not see
    // them.
    static const std::unique_ptr<CatalogStore> store = [] {
        auto created = emptyStore();
        created->applyShelf(*ShelfDecoder::decode(shelfBytes()));
        created->reloadInstalled();
        return created;
    }();
    return *store;
}

// Writes the smallest bundle the benchmarks need: a folder named after the app, holding an
// Info.plist with only a version. The index in each generated name keeps the folders apart.
void writeBundles(const QString& root) {
    const ShelfResponse shelf = *ShelfDecoder::decode(shelfBytes());
    for (int i = 0; i < installedCount; ++i) {
        // A stride of 10,000 / 200 = 50 picks apps 0, 50, 100 up to 9,950. Keep installedCount no
        // larger than appCount, or the stride becomes zero and every bundle is the same app.
        const ShelfAppDTO& app = shelf.apps.at(qsizetype{i} * (appCount / installedCount));
        const QString contents = root + u'/' + app.name + QStringLiteral(".app/Contents");
        QDir().mkpath(contents);
        QFile plist(contents + QStringLiteral("/Info.plist"));
        if (!plist.open(QIODevice::WriteOnly))
            qFatal("cannot write %s", qPrintable(plist.fileName()));
        // Even bundles carry the shelf's own version and odd ones "1.0.0". For i = 1 that is app
        // 50, which the shelf lists as 3.0.1, so it is behind; for i = 2 it is app 100, and both
        // sides say 1.0.2. The parentheses are needed because + binds tighter than the
        // conditional.
        plist.write("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>"
                    "<key>CFBundleShortVersionString</key><string>" +
                    (i % 2 ? QByteArray("1.0.0") : app.version.value_or(QString()).toUtf8()) +
                    "</string></dict></plist>\n");
    }
}
} // namespace

// The baseline for the decoding figures. DoNotOptimize keeps the compiler from dropping a parse
// whose result is unused.
static void BM_JsonParse(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(QJsonDocument::fromJson(shelfBytes()));
    state.SetBytesProcessed(state.iterations() * shelfBytes().size());
}
BENCHMARK(BM_JsonParse)->Unit(benchmark::kMillisecond);

// Decoding alone; the gap between this and BM_DecodeAndApply is roughly the cost of applying.
static void BM_Decode(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(ShelfDecoder::decode(shelfBytes()));
}
BENCHMARK(BM_Decode)->Unit(benchmark::kMillisecond);

static void BM_DecodeAndApply(benchmark::State& state) {
    for (auto _ : state) {
        // Each iteration needs a fresh store, as applying to a filled one would be different work.
        // Its construction is kept off the clock.
        state.PauseTiming();
        auto store = emptyStore();
        state.ResumeTiming();
        store->applyShelf(*ShelfDecoder::decode(shelfBytes()));
        state.PauseTiming();
        // Destroyed explicitly while the clock is stopped; left to the end of the scope, the
        // destructor would run after ResumeTiming() and be counted.
        store.reset();
        state.ResumeTiming();
    }
    state.SetBytesProcessed(state.iterations() * shelfBytes().size());
}
BENCHMARK(BM_DecodeAndApply)->Unit(benchmark::kMillisecond);

// Heap held by the applied catalog, per app, once the decoded document is gone.
static void BM_AppliedMemory(benchmark::State& state) {
    double bytesPerApp = 0;
    for (auto _ : state) {
        auto store = emptyStore();
        // Read after the empty store exists, so only what applying adds is counted. The decoded
        // temporary dies at the end of the next statement, before the second reading.
        const size_t before = mallinfo2().uordblks;
        store->applyShelf(*ShelfDecoder::decode(shelfBytes()));
        const size_t after = mallinfo2().uordblks;
        // A growth of 20,480,000 bytes would give 2,048 per app, exactly the 2 KiB limit. The last
        // iteration's figure is the one reported.
        bytesPerApp = static_cast<double>(after - before) / appCount;
    }
    state.counters["bytesPerApp"] = bytesPerApp;
}
// The result is a size and not a time, so a few fixed iterations are enough.
BENCHMARK(BM_AppliedMemory)->Unit(benchmark::kMillisecond)->Iterations(3);

// One keystroke each: the query grows as the user types.
static void BM_Search(benchmark::State& state) {
    // "notes 4" spans a generated name's second word and number, as in "Focus Notes 444", while
    // "zzz" occurs nowhere in the document.
    static const QStringList keystrokes{QStringLiteral("n"),       QStringLiteral("no"),    QStringLiteral("not"),
                                        QStringLiteral("note"),    QStringLiteral("notes"), QStringLiteral("notes 4"),
                                        QStringLiteral("privacy"), QStringLiteral("zzz")};
    // Taken before the loop so that building the store is not timed as part of a search.
    const CatalogStore& store = appliedStore();
    const QString& query = keystrokes.at(state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(store.search(query));
    state.SetLabel(query.toStdString());
}
// The range includes both ends and indexes the eight keystrokes; change the 7 along with the list.
BENCHMARK(BM_Search)->DenseRange(0, 7)->Unit(benchmark::kMillisecond);

static void BM_FeaturedApps(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(appliedStore().featuredApps());
}
BENCHMARK(BM_FeaturedApps)->Unit(benchmark::kMillisecond);

// The generated document ranks 3,334 of the 10,000 apps.
static void BM_Trending(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(CatalogQueries::trending(appliedStore().apps()));
}
BENCHMARK(BM_Trending)->Unit(benchmark::kMillisecond);

static void BM_QuorvaneApps(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(appliedStore().quorvaneApps());
}
BENCHMARK(BM_QuorvaneApps)->Unit(benchmark::kMillisecond);

static void BM_DownloadedApps(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(appliedStore().downloadedApps());
}
BENCHMARK(BM_DownloadedApps)->Unit(benchmark::kMillisecond);

// Categories repeat every six apps and privacy is the second, so 1,667 apps carry it.
static void BM_AppsInCategory(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(appliedStore().appsIn(AppCategory::privacy));
}
BENCHMARK(BM_AppsInCategory)->Unit(benchmark::kMillisecond);

// Reads the Info.plist of every installed shelf app.
static void BM_AppsNeedingUpdate(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(appliedStore().appsNeedingUpdate());
    state.SetLabel(std::to_string(installedCount) + " installed");
}
BENCHMARK(BM_AppsNeedingUpdate)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTemporaryDir installRoot;
    // Must precede the first store. The folder is a local of main(), so it outlasts all the
    // benchmarks and is removed on return.
    qputenv("QUORVANE_INSTALL_ROOT", installRoot.path().toLocal8Bit());
    writeBundles(installRoot.path());

    benchmark::Initialize(&argc, argv);
    // Initialize() has already taken out the flags it knows, so whatever remains is a mistake and
    // ends the run before anything is measured.
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
