/*
 * Runs the shelf fetch, its saved copy and the catalog store's remote load against a live local
 * service whose faults are switched on per test. Fetch tests go through a throwaway service
 * object, store tests through a new store that was given one load, and both leave their copy under
 * the same QSettings key. That key and the faults are cleared before each test, so a test that
 * needs a saved copy first makes one with a good fetch. The counts that later tests compare with
 * are read once at the start, and the test that stops the service has to stay last.
 */
#include "JsonText.h"
#include "ServiceProcess.h"
#include "TestEnvironment.h"
#include "TestNetwork.h"
#include "catalog/CatalogStore.h"
#include "catalog/SampleCatalog.h"
#include "catalog/ShelfDecoder.h"
#include "catalog/ShelfService.h"
#include "net/Network.h"

#include <QAbstractNetworkCache>
#include <QCoro/QCoroTask>
#include <QJsonArray>
#include <QNetworkAccessManager>
#include <QSettings>
#include <QSignalSpy>
#include <QTest>

// The shelf service and the catalog store's remote load against quorvane-service and its faults.
class TestShelfService : public QObject {
    Q_OBJECT

    std::unique_ptr<TestEnvironment> m_environment;
    QTemporaryDir m_installRoot;
    ServiceProcess m_service;
    int m_appCount = 0;
    int m_bannersWithImage = 0;

    // Opens a new QSettings on each call, so it sees what another QSettings object in this process
    // has stored. A missing key gives a null array.
    static QByteArray cachedBytes() { return QSettings().value(ShelfService::cacheKey()).toByteArray(); }

    QString url() const { return m_service.baseUrl().toString() + QStringLiteral("/api/shelf"); }

    // Turns the coroutine into a plain call: the task writes into a local optional while
    // qWaitFor() runs the event loop until it is filled or 30 seconds have passed.
    static Result<ShelfResponse, ShelfFetchError> fetch() {
        using Fetched = Result<ShelfResponse, ShelfFetchError>;
        ShelfService service(testNetwork());
        std::optional<Fetched> fetched;
        // Don't capture variables into a coroutine lambda, pass them in as arguments instead.
        auto task = [](ShelfService& service, std::optional<Fetched>& fetched) -> QCoro::Task<> {
            fetched = co_await service.fetchShelf();
        }(service, fetched);
        // A timeout comes back as a transport error, so callers get an ordinary failed result and
        // never an empty optional.
        if (!QTest::qWaitFor([&] { return fetched.has_value(); }, 30000))
            return ShelfFetchError::transport(QStringLiteral("the test gave up waiting"));
        return *fetched;
    }

    // A store as the application creates it, after one remote load.
    std::unique_ptr<CatalogStore> loadedStore() {
        auto store = std::make_unique<CatalogStore>(SampleCatalog::apps(), testNetwork(), Clock::system());
        QSignalSpy finished(store.get(), &CatalogStore::remoteLoadFinished);
        store->loadRemote();
        // A timeout only warns and the store is still returned, which leaves the verdict to the
        // calling test's own comparisons.
        if (!finished.wait(30000))
            qWarning("the remote load did not finish");
        return store;
    }

    // Prints the service's reason before returning false, because the QVERIFY around the call
    // would show just the expression.
    bool setFault(const QString& name, const QJsonObject& params = {}) {
        const bool ok = m_service.setFault(name, params);
        if (!ok)
            qWarning("fault refused: %s", qPrintable(m_service.errorString()));
        return ok;
    }

private Q_SLOTS:
    void initTestCase() {
        m_environment = std::make_unique<TestEnvironment>();
        QVERIFY2(m_service.start(), qPrintable(m_service.errorString()));
        m_service.applyClientEnvironment();
        qputenv("QUORVANE_INSTALL_ROOT", m_installRoot.path().toLocal8Bit());

        // Read straight from the service and not through the decoder under test, so the expected
        // counts are independent of it.
        const QJsonObject shelf = m_service.get(QStringLiteral("api/shelf")).json();
        m_appCount = static_cast<int>(shelf.value(QStringLiteral("apps")).toArray().size());
        QVERIFY(m_appCount >= 24);
        // A missing, empty or blank imageUrl adds 0, because the status line of a remote load
        // counts just the banners with an image: three banners, one of them with "  ", give 2.
        for (const QJsonValue& banner : shelf.value(QStringLiteral("banners")).toArray())
            m_bannersWithImage +=
                banner.toObject().value(QStringLiteral("imageUrl")).toString().trimmed().isEmpty() ? 0 : 1;
    }

    // Qt Test calls this before each test function and again for each data row, so both oversized
    // rows start without a copy and without faults.
    void init() {
        QSettings().remove(ShelfService::cacheKey());
        QVERIFY(m_service.clearFaults());
    }

    void fetchCachesTheBytesAsReceived() {
        const auto result = fetch();
        QVERIFY(result);
        QCOMPARE(result->apps.size(), m_appCount);
        // Compared with the body of a second, direct request, so the copy must be the raw answer
        // and not a re-encoded one. This relies on the service sending the same bytes twice.
        QCOMPARE(cachedBytes(), m_service.get(QStringLiteral("api/shelf")).body);
        QCOMPARE(ShelfService(testNetwork()).loadCachedShelf(), result.value());
    }

    void undecodableCacheIsNoCache() {
        // Valid JSON of the wrong shape: the text parses, but apps is a number where a list is
        // expected, so decoding fails.
        QSettings().setValue(ShelfService::cacheKey(), QByteArray("{\"apps\": 3}"));
        QCOMPARE(ShelfService(testNetwork()).loadCachedShelf(), std::nullopt);
        // Left as it is.
        QCOMPARE(cachedBytes(), QByteArray("{\"apps\": 3}"));
    }

    void remoteLoad() {
        const auto store = loadedStore();
        QCOMPARE(store->shelfStatusMessage(), QStringLiteral("Remote shelf · %1 apps · %2 banners · %3")
                                                  .arg(m_appCount)
                                                  .arg(m_bannersWithImage)
                                                  .arg(url()));
        QCOMPARE(store->apps().size(), m_appCount);
        QCOMPARE(store->shelfSource(), QStringLiteral("remote"));
        QVERIFY(!store->featuredApps().isEmpty());
    }

    void serverErrorFallsBackToTheCache() {
        // Leaves a good copy behind before the fault is set; in the other order the store would
        // have nothing to fall back on.
        QVERIFY(fetch());
        QVERIFY(setFault(QStringLiteral("shelf-500")));
        const auto store = loadedStore();
        QCOMPARE(store->shelfStatusMessage(), QStringLiteral("Cached shelf · %1 apps (fetch failed: %2)")
                                                  .arg(m_appCount)
                                                  .arg(ShelfFetchError::badStatus(500).localizedDescription()));
        QCOMPARE(store->apps().size(), m_appCount);
        QCOMPARE(store->shelfGeneration(), 2); // the cache at creation, then again after the failure
    }

    // An answer the service marks as cacheable is still asked for anew, so a later failure shows.
    void serverErrorAfterCacheableAnswerIsBadStatus() {
        QVERIFY(setFault(QStringLiteral("shelf-cacheable")));
        QVERIFY(fetch());
        // The answer was marked cacheable, yet the HTTP cache must hold no entry for it: a stored
        // one could answer the next request without reaching the service.
        QVERIFY(!testNetwork().cache()->metaData(QUrl(url())).isValid());

        // Two statuses show that the reported code comes from the answer and isn't a fixed value.
        for (const int status : {500, 503}) {
            QVERIFY(setFault(QStringLiteral("shelf-500"), {{QStringLiteral("status"), status}}));
            const auto result = fetch();
            QVERIFY(!result);
            QCOMPARE(result.error().kind, ShelfFetchError::Kind::badStatus);
            QCOMPARE(result.error().statusCode, status);
        }
        QVERIFY(!testNetwork().cache()->metaData(QUrl(url())).isValid());
    }

    // Past either bound the transfer stops: nothing lands in the preferences or the HTTP cache.
    void oversizedAnswerIsRefusedAndNotCached_data() {
        QTest::addColumn<QJsonObject>("params");
        // The rows grow the answer in different ways: 40 * 1024 * 1024 = 41,943,040 as padding,
        // against a very long list of apps.
        QTest::newRow("40 MiB") << QJsonObject{{QStringLiteral("padding"), 40 * 1024 * 1024}};
        QTest::newRow("60,000 apps") << QJsonObject{{QStringLiteral("apps"), 60'000}};
    }

    void oversizedAnswerIsRefusedAndNotCached() {
        QFETCH(QJsonObject, params);
        QVERIFY(fetch());
        const QByteArray previous = cachedBytes();
        // Both faults are active together, so an empty HTTP cache at the end can't be explained by
        // missing cache headers.
        QVERIFY(setFault(QStringLiteral("shelf-cacheable")));
        QVERIFY(setFault(QStringLiteral("shelf-oversized"), params));
        const auto result = fetch();
        QVERIFY(!result);
        QVERIFY2(result.error().kind == ShelfFetchError::Kind::invalidResponse,
                 qPrintable(result.error().description()));
        QCOMPARE(cachedBytes(), previous);
        QVERIFY(!testNetwork().cache()->metaData(QUrl(url())).isValid());
    }

    void largestAnswerIsCached() {
        // Exactly the maximum number of apps: the bound is inclusive, so this answer must pass, be
        // stored and decode again from the copy.
        QVERIFY(setFault(QStringLiteral("shelf-oversized"), {{QStringLiteral("apps"), ShelfDecoder::maximumApps}}));
        const auto result = fetch();
        QVERIFY2(result, qPrintable(result ? QString() : result.error().description()));
        QCOMPARE(result->apps.size(), ShelfDecoder::maximumApps);
        QCOMPARE(ShelfService(testNetwork()).loadCachedShelf(), result.value());
    }

    // A copy past the bounds, left by a version that knew none, is dropped rather than read at every start.
    void oversizedCacheIsRemoved() {
        // A readable one-app document followed by maximumBytes spaces. The JSON stays valid and
        // the total is over the bound by the length of the document, so size is the one reason to
        // drop it.
        QSettings().setValue(ShelfService::cacheKey(), jsonText("{'apps': [{'slug': 'a', 'name': 'A'}]}") +
                                                           QByteArray(ShelfDecoder::maximumBytes, ' '));
        QCOMPARE(ShelfService(testNetwork()).loadCachedShelf(), std::nullopt);
        QVERIFY(!QSettings().contains(ShelfService::cacheKey()));
    }

    void bodyWithoutAppNameKeepsThePreviousCache() {
        QVERIFY(fetch());
        const QByteArray previous = cachedBytes();
        QVERIFY(setFault(QStringLiteral("shelf-invalid")));
        const auto result = fetch();
        QVERIFY(!result);
        QCOMPARE(result.error().kind, ShelfFetchError::Kind::decoding);
        QCOMPARE(result.error().decodingError.path, QStringLiteral("apps[0].name"));
        QCOMPARE(cachedBytes(), previous);

        // The fault is still set, so the store's load fails in the same way and falls back to the
        // copy from the first fetch.
        const auto store = loadedStore();
        QCOMPARE(store->shelfStatusMessage(),
                 QStringLiteral("Cached shelf · %1 apps (fetch failed: The data couldn’t be read because it is "
                                "missing.)")
                     .arg(m_appCount));
    }

    void appLessDocumentIsCachedButChangesNothing() {
        const QByteArray empty = jsonText("{'version': 5, 'apps': []}");
        QVERIFY(setFault(QStringLiteral("shelf-invalid"), {{QStringLiteral("body"), QString::fromUtf8(empty)}}));
        auto store = loadedStore();
        // An empty app list decodes without error, so the message speaks of a remote shelf with 0
        // apps, while the store keeps its sample, its mock source and generation 0.
        QCOMPARE(store->shelfStatusMessage(), QStringLiteral("Remote shelf · 0 apps · 0 banners · ") + url());
        QCOMPARE(store->apps(), SampleCatalog::apps());
        QCOMPARE(store->shelfSource(), QStringLiteral("mock"));
        QCOMPARE(store->shelfGeneration(), 0);
        // The copy is written beside the store; it is on disk once the store has gone at the latest.
        store.reset();
        QCOMPARE(cachedBytes(), empty);
    }

    void onlyOneLoadWhileOneRuns() {
        // The 300 ms delay keeps the first load running while the second and third calls arrive.
        QVERIFY(setFault(QStringLiteral("shelf-delay"), {{QStringLiteral("ms"), 300}}));
        CatalogStore store(SampleCatalog::apps(), testNetwork(), Clock::system());
        QSignalSpy finished(&store, &CatalogStore::remoteLoadFinished);
        store.loadRemote();
        store.loadRemote();
        store.loadRemote();
        QVERIFY(store.isLoadingRemote());
        QVERIFY(finished.wait(30000));
        // Waits more than twice the delay after the first finish, so a queued second load would
        // have had time to end and raise the count.
        QTest::qWait(700);
        QCOMPARE(finished.count(), 1);
    }

    // Last: the service goes away for good.
    void firstStartWithoutNetworkOrCacheKeepsTheSample() {
        m_service.stop();
        const auto store = loadedStore();
        // Only the beginning is compared, since the transport's own error text follows it.
        QVERIFY2(store->shelfStatusMessage().startsWith(QStringLiteral("Mock shelf · fetch failed from ") + url() +
                                                        QStringLiteral(" · ")),
                 qPrintable(store->shelfStatusMessage()));
        QCOMPARE(store->apps(), SampleCatalog::apps());
        QCOMPARE(store->shelfSource(), QStringLiteral("mock"));
        // Null and not merely empty: the key was never written, so a failed first load leaves no
        // copy.
        QVERIFY(cachedBytes().isNull());
    }
};

// Gives the tests a QCoreApplication, whose event loop the waits above need, without requiring a
// display.
QTEST_GUILESS_MAIN(TestShelfService)
#include "tst_shelfservice.moc"
