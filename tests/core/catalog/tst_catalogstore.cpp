/*
 * Exercises CatalogStore from construction through cached and remote shelves, with
 * FakeShelfService in place of the network. Each test builds its own store through makeStore,
 * which hands the fake to the store and keeps a raw pointer to steer its answer and read its fetch
 * count. The tests then check the visible state, the change signals and the log lines. The
 * environment variables are set once, before the first test, because the expected addresses depend
 * on them.
 */
#include "FakeShelfService.h"
#include "JsonText.h"
#include "ShelfFixture.h"
#include "ShelfLogCapture.h"
#include "TestEnvironment.h"
#include "catalog/CatalogStore.h"
#include "catalog/SampleCatalog.h"
#include "catalog/ShelfService.h"

#include <QSignalSpy>
#include <QTest>

namespace {
// Document order and rank order differ here: a comes first but b has rank 1. The single banner
// makes b the one featured id, which shows up at the end of the fingerprint.
const QByteArray twoApps = jsonText(
    "{'version': 2, 'updatedAt': '2025-01-02',"
    "    'apps': [{'slug': 'a', 'name': 'Alpha', 'trendingRank': 2}, {'slug': 'b', 'name': 'Beta', 'trendingRank': 1}],"
    "    'banners': [{'slug': 'b', 'imageUrl': 'https://x/b.png', 'headline': 'Beta!'}]}");

QStringList ids(const QList<CatalogApp>& apps) {
    QStringList result;
    for (const CatalogApp& app : apps)
        result.append(app.id);
    return result;
}
} // namespace

class TestCatalogStore : public QObject {
    Q_OBJECT

    std::unique_ptr<TestEnvironment> m_environment;
    // The directory exists as long as the test object does and is deleted with it.
    QTemporaryDir m_installRoot;
    // Not an owner: the store owns the fake. The pointer is valid only while the store from the
    // latest makeStore call lives.
    FakeShelfService* m_fake = nullptr;

    // Starts a store on the sample apps. The default argument is a null byte array, which the fake
    // treats as having no stored copy.
    std::unique_ptr<CatalogStore> makeStore(const QByteArray& cachedBytes = {}) {
        auto fake = std::make_unique<FakeShelfService>();
        // Has to be set before the store is built, because the constructor already reads the
        // cache.
        fake->cachedBytes = cachedBytes;
        // Taken before the move below, after which the unique_ptr is empty.
        m_fake = fake.get();
        return std::make_unique<CatalogStore>(SampleCatalog::apps(), std::move(fake), Clock::system());
    }

    // Asks the service for the address, so expected texts follow the base URL set in initTestCase.
    QString shelfURL() const { return ShelfService::shelfURL().toString(); }

private Q_SLOTS:
    // Qt Test calls this slot by its name, once before the first test and its data.
    void initTestCase() {
        m_environment = std::make_unique<TestEnvironment>();
        qputenv("QUORVANE_API_BASE_URL", "http://127.0.0.1:9");
        qputenv("QUORVANE_INSTALL_ROOT", m_installRoot.path().toLocal8Bit());
    }

    // Construction alone does not fetch. Until loadRemote or applyShelf is called, the store shows
    // the sample apps with source "mock" and generation 0.
    void creationWithoutCache() {
        const auto store = makeStore();
        QCOMPARE(store->apps(), SampleCatalog::apps());
        QCOMPARE(store->shelfStatusMessage(), QStringLiteral("Loading shelf…"));
        QCOMPARE(store->shelfSource(), QStringLiteral("mock"));
        QCOMPARE(store->shelfFingerprint(), QStringLiteral("mock"));
        QCOMPARE(store->shelfGeneration(), 0);
        QVERIFY(store->installedNames().isEmpty());
        QCOMPARE(m_fake->fetchCount, 0);
        QVERIFY(!store->isMonitoringInstalledApps());
    }

    // A usable cache is applied inside the constructor, which counts as the first generation,
    // again without a fetch.
    void creationAppliesCache() {
        const auto store = makeStore(twoApps);
        QCOMPARE(ids(store->apps()), (QStringList{QStringLiteral("a"), QStringLiteral("b")}));
        QCOMPARE(store->shelfStatusMessage(), QStringLiteral("Cached shelf · 2 apps"));
        QCOMPARE(store->shelfSource(), QStringLiteral("remote"));
        // For this document the parts are the version 2, the updatedAt text and the featured id b.
        QCOMPARE(store->shelfFingerprint(), QStringLiteral("v2|2025-01-02|b"));
        QCOMPARE(store->shelfGeneration(), 1);
        QCOMPARE(m_fake->fetchCount, 0);
    }

    // A cached document without apps is reported in the status but not applied: the sample apps,
    // the source and the generation stay as they were.
    void creationWithAppLessCache() {
        const auto store = makeStore(jsonText("{'version': 4, 'apps': []}"));
        QCOMPARE(store->shelfStatusMessage(), QStringLiteral("Cached shelf · 0 apps"));
        QCOMPARE(store->apps(), SampleCatalog::apps());
        QCOMPARE(store->shelfSource(), QStringLiteral("mock"));
        QCOMPARE(store->shelfGeneration(), 0);
    }

    // The app in this document has no name, so it does not decode. The fake then reports no cache,
    // and the store starts as if nothing had been stored.
    void creationWithUndecodableCache() {
        const auto store = makeStore(jsonText("{'apps': [{'slug': 'a'}]}"));
        QCOMPARE(store->shelfStatusMessage(), QStringLiteral("Loading shelf…"));
        QCOMPARE(store->apps(), SampleCatalog::apps());
    }

    // Each applied document raises the generation, even an identical one, while the other signals
    // need a real change. The first call gives 1 and the two watched calls give 3.
    void applyingTwiceNotifiesGenerationOnly() {
        const auto store = makeStore();
        const ShelfResponse shelf = shelfDocument(twoApps);
        store->applyShelf(shelf);
        // The spies are attached after the first apply, since the switch from sample apps to
        // remote ones would otherwise be counted.
        QSignalSpy apps(store.get(), &CatalogStore::appsChanged);
        QSignalSpy featured(store.get(), &CatalogStore::featuredOrderChanged);
        QSignalSpy generation(store.get(), &CatalogStore::shelfGenerationChanged);
        store->applyShelf(shelf);
        store->applyShelf(shelf);
        QCOMPARE(apps.count(), 0);
        QCOMPARE(featured.count(), 0);
        QCOMPARE(generation.count(), 2);
        QCOMPARE(store->shelfGeneration(), 3);
    }

    // A document without apps is ignored as a whole. Its version and banner do not reach the
    // fingerprint either, and no signal is sent.
    void appLessDocumentChangesNothing() {
        const auto store = makeStore(twoApps);
        QSignalSpy generation(store.get(), &CatalogStore::shelfGenerationChanged);
        QSignalSpy fingerprint(store.get(), &CatalogStore::shelfFingerprintChanged);
        store->applyShelf(shelfDocument(jsonText("{'version': 9, 'banners': [{'slug': 'a', 'imageUrl': 'x'}]}")));
        QCOMPARE(generation.count(), 0);
        QCOMPARE(fingerprint.count(), 0);
        QCOMPARE(store->shelfFingerprint(), QStringLiteral("v2|2025-01-02|b"));
        QCOMPARE(store->apps().size(), 2);
    }

    // Three outcomes of a load: fetched, failed with a stored copy, and failed without one. The
    // "cache" column is what the fake offers when the store falls back.
    void remoteLoad_data() {
        QTest::addColumn<bool>("fetchSucceeds");
        QTest::addColumn<QByteArray>("cache");
        QTest::addColumn<QString>("status");
        QTest::addColumn<QStringList>("log");
        QTest::addColumn<int>("appCount");
        const QString url = QStringLiteral("http://127.0.0.1:9/api/shelf");
        // Taken from the error itself, so the expected status follows its wording.
        const QString failure = ShelfFetchError::badStatus(500).localizedDescription();
        // The banner count and the count with images are separate figures in the log, and "first"
        // is the name of the first app, not of the banner.
        QTest::newRow("fetched") << true << QByteArray() << QStringLiteral("Remote shelf · 2 apps · 1 banners · ") + url
                                 << QStringList{QStringLiteral("[Shelf] loaded remote: 2 apps, 1 banners (1 with "
                                                               "imageUrl, first=Alpha) from ") +
                                                url}
                                 << 2;
        QTest::newRow("failed, cache applied")
            << false << QByteArray(jsonText("{'apps': [{'slug': 'c', 'name': 'Gamma'}]}"))
            << QStringLiteral("Cached shelf · 1 apps (fetch failed: ") + failure + u')'
            << QStringList{QStringLiteral("[Shelf] fetch failed from %1: ShelfServiceError.badStatus(500). Trying "
                                          "cache…")
                               .arg(url),
                           QStringLiteral("[Shelf] applied cache: 1 apps")}
            << 1;
        // The cast is needed because the list size is wider than the int the column was declared
        // with.
        QTest::newRow("failed, no cache")
            << false << QByteArray() << QStringLiteral("Mock shelf · fetch failed from %1 · %2").arg(url, failure)
            << QStringList{QStringLiteral("[Shelf] fetch failed from %1: ShelfServiceError.badStatus(500). Trying "
                                          "cache…")
                               .arg(url),
                           QStringLiteral("[Shelf] no cache — keeping mock. URL=") + url}
            << static_cast<int>(SampleCatalog::apps().size());
    }

    void remoteLoad() {
        QFETCH(bool, fetchSucceeds);
        QFETCH(QByteArray, cache);
        QFETCH(QString, status);
        QFETCH(QStringList, log);
        QFETCH(int, appCount);
        // Built without a cache; the bytes are set afterwards. A cached shelf can therefore come
        // only from the fallback in loadRemote and not from the constructor.
        const auto store = makeStore();
        m_fake->cachedBytes = cache;
        // Both branches name the full Result type, because the conditional operator needs one
        // common type for a shelf and an error.
        m_fake->answer = fetchSucceeds ? Result<ShelfResponse, ShelfFetchError>(shelfDocument(twoApps))
                                       : Result<ShelfResponse, ShelfFetchError>(ShelfFetchError::badStatus(500));
        QSignalSpy finished(store.get(), &CatalogStore::remoteLoadFinished);
        // Starts after the store is built, so the compared lines belong to the load alone.
        const ShelfLogCapture capture;
        store->loadRemote();
        // With no delay the fake answers without suspending, and the signal may already have come
        // when loadRemote returns. Calling wait() alone would then look for a second signal and
        // time out.
        QVERIFY(finished.count() == 1 || finished.wait());
        QCOMPARE(store->shelfStatusMessage(), status);
        QCOMPARE(capture.lines(), log);
        QCOMPARE(store->apps().size(), appCount);
        QVERIFY(!store->isLoadingRemote());
    }

    // A successful fetch without apps changes the status text but keeps the two cached apps and
    // generation 1.
    void remoteLoadOfAppLessDocument() {
        const auto store = makeStore(twoApps);
        m_fake->answer = shelfDocument(jsonText("{'apps': []}"));
        const ShelfLogCapture capture;
        QSignalSpy finished(store.get(), &CatalogStore::remoteLoadFinished);
        store->loadRemote();
        QVERIFY(finished.count() == 1 || finished.wait());
        QCOMPARE(store->shelfStatusMessage(), QStringLiteral("Remote shelf · 0 apps · 0 banners · ") + shelfURL());
        // value(0) gives an empty string when nothing was logged, so the check fails cleanly where
        // at(0) would assert. The question mark takes the place of the missing first app's name.
        QVERIFY(capture.lines().value(0).contains(QStringLiteral("first=?")));
        QCOMPARE(store->apps().size(), 2);
        QCOMPARE(store->shelfGeneration(), 1);
    }

    void oneRemoteLoadAtATime() {
        const auto store = makeStore();
        // The delay keeps the first load running while the next two calls arrive. They are
        // dropped, not queued, so there is one fetch and one finished signal.
        m_fake->delay = std::chrono::milliseconds(50);
        m_fake->answer = shelfDocument(twoApps);
        QSignalSpy finished(store.get(), &CatalogStore::remoteLoadFinished);
        store->loadRemote();
        store->loadRemote();
        store->loadRemote();
        // Here wait() is enough on its own, because the delayed answer arrives through the event
        // loop after the calls have returned.
        QVERIFY(finished.wait());
        QCOMPARE(m_fake->fetchCount, 1);
        QCOMPARE(finished.count(), 1);
        // Once it has ended, the next call starts a new load.
        store->loadRemote();
        // Waits for a new emission, the second in total, which shows that the end of the first
        // load released the guard.
        QVERIFY(finished.wait());
        QCOMPARE(m_fake->fetchCount, 2);
    }
};

QTEST_GUILESS_MAIN(TestCatalogStore)
#include "tst_catalogstore.moc"
