/*
 * Holds the shared catalog state and changes it through private setters that compare first and
 * emit signals only on a difference. Construction reads the installed names and applies a cached
 * shelf; a remote load later fetches a document, maps it and replaces apps, order and fingerprint,
 * or falls back to the cache. Changes in the install folder arrive through the monitor, wait on a
 * timer and end in a re-read of the names. The derived lists are computed when asked for, and only
 * the list of updates is kept, so whatever changes its inputs must reset it before emitting.
 */
#include "CatalogStore.h"

#include "CatalogQueries.h"
#include "LocaleText.h"
#include "ShelfLog.h"
#include "ShelfMapping.h"
#include "ShelfService.h"
#include "install/AppInstaller.h"
#include "install/InstalledAppsMonitor.h"
#include "net/ServiceReachability.h"

#include <QCoreApplication>
#include <QPointer>

#include <algorithm>
#include <chrono>

namespace {
constexpr std::chrono::milliseconds installedReloadDelay{150};

// A set, because the queries look up each app's name in it; order and duplicates are lost.
QSet<QString> installedNameSet() {
    const QStringList names = AppInstaller::installedAppNames();
    return {names.cbegin(), names.cend()};
}

// Why the shelf could not be had, for the place where the shelves would be.
QString failureSentence(const ShelfFetchError& error) {
    switch (error.kind) {
    case ShelfFetchError::Kind::badStatus:
        //: %1 is the HTTP status the service answered with, as 503.
        return QCoreApplication::translate("CatalogStore", "The shelf couldn’t be loaded: the service answered %1.")
            .arg(error.statusCode);
    case ShelfFetchError::Kind::transport: {
        QString reason = error.transportMessage.trimmed();
        // The sentence ends with its own full stop, so one is taken off the reason: "Host not
        // found." would otherwise end in two.
        if (reason.endsWith(u'.'))
            reason.chop(1);
        //: %1 is why the connection failed, in the system's words.
        return QCoreApplication::translate("CatalogStore", "The shelf couldn’t be loaded: %1.").arg(reason);
    }
    // Both kinds mean that something came back but could not be used, so they share the general
    // sentence below.
    case ShelfFetchError::Kind::invalidResponse:
    case ShelfFetchError::Kind::decoding:
        break;
    }
    return QCoreApplication::translate("CatalogStore", "The shelf couldn’t be loaded: its answer couldn’t be read.");
}
} // namespace

CatalogStore::CatalogStore(const QList<CatalogApp>& apps, std::unique_ptr<ShelfServicing> shelfService, Clock& clock,
                           QObject* parent)
    : QObject(parent)
    , m_apps(apps)
    , m_shelfSource(QStringLiteral("mock"))
    , m_shelfStatusMessage(QCoreApplication::translate("CatalogStore", "Loading shelf…"))
    , m_shelfFingerprint(QStringLiteral("mock"))
    , m_installMonitor(new InstalledAppsMonitor(this))
    , m_pendingReload(clock.createTimer())
    , m_shelfService(std::move(shelfService)) {
    connect(m_pendingReload.get(), &ClockTimer::timeout, this, &CatalogStore::reloadInstalled);

    // Callers cannot have connected yet, so signals emitted from here on go unheard; they read the
    // starting state through the getters.
    m_installedNames = installedNameSet();
    if (const std::optional<ShelfResponse> cached = m_shelfService->loadCachedShelf()) {
        applyShelf(*cached);
        // Set after applyShelf(), which leaves the status message alone; without a cached shelf
        // the loading message stays.
        setShelfStatusMessage(
            QCoreApplication::translate("CatalogStore", "Cached shelf · %Ln apps", nullptr, int(cached->apps.size())));
    }
}

CatalogStore::CatalogStore(const QList<CatalogApp>& apps, QNetworkAccessManager& network, Clock& clock, QObject* parent)
    : CatalogStore(apps, std::make_unique<ShelfService>(network), clock, parent) {}

CatalogStore::~CatalogStore() = default;

QStringList CatalogStore::installedNameList() const {
    // A QSet has no dependable order, so sorting makes equal sets give equal lists.
    QStringList names(m_installedNames.cbegin(), m_installedNames.cend());
    std::sort(names.begin(), names.end());
    return names;
}

QList<CatalogApp> CatalogStore::featuredApps() const {
    return CatalogQueries::featuredApps(m_apps, m_featuredOrder);
}

QList<CatalogApp> CatalogStore::quorvaneApps() const {
    return CatalogQueries::quorvaneApps(m_apps, m_installedNames);
}

QList<CatalogApp> CatalogStore::downloadedApps() const {
    return CatalogQueries::downloadedApps(m_apps, m_installedNames);
}

QList<CatalogApp> CatalogStore::appsNeedingUpdate() const {
    // An unset optional means "not worked out"; an empty list is a valid kept answer and is not
    // computed again.
    if (!m_appsNeedingUpdate)
        m_appsNeedingUpdate =
            CatalogQueries::appsNeedingUpdate(m_apps, m_installedNames, AppInstaller::installedShortVersion);
    return *m_appsNeedingUpdate;
}

QList<CatalogApp> CatalogStore::appsIn(AppCategory category) const {
    return CatalogQueries::appsIn(m_apps, category);
}

QList<CatalogApp> CatalogStore::search(const QString& query) const {
    return CatalogQueries::search(m_apps, query);
}

// The single way in for a document, whether fetched or cached. The steps build on each other: the
// fingerprint reads the featured order set before it, and the source turns to "remote" only after
// the apps are in place, so a listener to hasShelf finds the new apps.
void CatalogStore::applyShelf(const ShelfResponse& document) {
    if (document.apps.isEmpty())
        return;
    ShelfMapping::MappedShelf mapped = ShelfMapping::map(document);
    setFeaturedOrder(mapped.featuredOrder);
    setApps(mapped.apps);
    setShelfSource(QStringLiteral("remote"));
    setShelfFailure({});
    setShelfFingerprint(ShelfMapping::fingerprint(document, m_featuredOrder));
    // Told even when the document equals the last one.
    ++m_shelfGeneration;
    Q_EMIT shelfGenerationChanged();
}

void CatalogStore::loadRemote() {
    if (m_remoteLoadRunning)
        return;
    // Must be set before runRemoteLoad(): a coroutine that finishes without suspending clears the
    // flag before the call returns, and setting it afterwards would block every later load.
    m_remoteLoadRunning = true;
    // Tried again: the failure of the last load no longer stands.
    setShelfFailure({});
    // Runs on by itself; the flag, cleared at its end, keeps a second load from starting.
    runRemoteLoad();
}

// Tells the reachability object what the load showed about the service, not whether the shelf was
// usable. An answer that could not be decoded still shows that the service was reached, so it is
// reported as answered; a bad status is passed on with its code.
void CatalogStore::reportOutcome(const Result<ShelfResponse, ShelfFetchError>& result) {
    if (!m_reachability)
        return;
    if (result) {
        m_reachability->reportAnswered();
        return;
    }
    const ShelfFetchError& error = result.error();
    if (error.kind == ShelfFetchError::Kind::transport)
        m_reachability->reportUnreachable(error.transportMessage, error.noRoute);
    else if (error.kind == ShelfFetchError::Kind::badStatus)
        m_reachability->reportStatus(error.statusCode);
    else
        m_reachability->reportAnswered();
}

QCoro::Task<> CatalogStore::runRemoteLoad() {
    const QString url = ShelfService::shelfURL().toString(QUrl::FullyEncoded);
    // The store may be destroyed while the fetch is awaited. After the co_await no member may be
    // touched until this pointer has been checked.
    const QPointer<CatalogStore> self(this);
    const Result<ShelfResponse, ShelfFetchError> result = co_await m_shelfService->fetchShelf();
    if (!self)
        co_return;
    reportOutcome(result);

    if (result) {
        const ShelfResponse& document = result.value();
        applyShelf(document);
        const qsizetype withImage = ShelfMapping::bannersWithImageCount(document.banners);
        //: %1 is how many banners have a picture, %2 the shelf's address.
        setShelfStatusMessage(QCoreApplication::translate("CatalogStore", "Remote shelf · %Ln apps · %1 banners · %2",
                                                          nullptr, int(document.apps.size()))
                                  .arg(LocaleText::number(withImage), url));
        // The name and the address go into one arg() call, which replaces both in a single pass.
        // In a chain of calls, a "%20" in the encoded address could be taken for a place marker by
        // the next one.
        qCInfo(lcShelf).noquote() << QStringLiteral("[Shelf] loaded remote: %1 apps, %2 banners (%3 with imageUrl, "
                                                    "first=%4) from %5")
                                         .arg(document.apps.size())
                                         .arg(document.banners.size())
                                         .arg(withImage)
                                         .arg(document.apps.isEmpty() ? QStringLiteral("?")
                                                                      : document.apps.first().name,
                                              url);
    } else {
        const ShelfFetchError& error = result.error();
        qCInfo(lcShelf).noquote()
            << QStringLiteral("[Shelf] fetch failed from %1: %2. Trying cache…").arg(url, error.description());
        // The cached document goes through applyShelf() like a fetched one, so the source becomes
        // "remote" and the generation rises even if the same document was applied at construction.
        if (const std::optional<ShelfResponse> cached = m_shelfService->loadCachedShelf()) {
            applyShelf(*cached);
            //: %1 is why the shelf could not be loaded.
            setShelfStatusMessage(QCoreApplication::translate("CatalogStore",
                                                              "Cached shelf · %Ln apps (fetch failed: %1)", nullptr,
                                                              int(cached->apps.size()))
                                      .arg(error.localizedDescription()));
            qCInfo(lcShelf).noquote() << QStringLiteral("[Shelf] applied cache: %1 apps").arg(cached->apps.size());
        } else {
            setShelfStatusMessage(
                //: The built-in sample apps are shown: %1 is the shelf's address, %2 why it could not be loaded.
                QCoreApplication::translate("CatalogStore", "Mock shelf · fetch failed from %1 · %2")
                    .arg(url, error.localizedDescription()));
            qCInfo(lcShelf).noquote() << QStringLiteral("[Shelf] no cache — keeping mock. URL=%1").arg(url);
            // A shelf applied earlier may still be on show although the cache gives nothing now;
            // then only the status message tells of the failure.
            if (!hasShelf())
                setShelfFailure(failureSentence(error));
        }
    }
    // Cleared before the signal, so a handler of remoteLoadFinished can call loadRemote() again
    // without being dropped.
    m_remoteLoadRunning = false;
    Q_EMIT remoteLoadFinished(result.ok());
}

void CatalogStore::reloadInstalled() {
    // When the names changed, the setter has already reset the kept updates and emitted for them;
    // going on would announce the same change twice.
    if (setInstalledNames(installedNameSet()))
        return;
    // The same apps, perhaps in other versions.
    m_appsNeedingUpdate.reset();
    Q_EMIT appsNeedingUpdateChanged();
}

void CatalogStore::reloadAfterInstallation() {
    reloadInstalled();
    startInstalledAppsMonitoring();
}

void CatalogStore::reloadInstalledDebounced() {
    // Restarting drops the re-read that was pending: one re-read, 150 ms after the last call.
    m_pendingReload->start(installedReloadDelay);
}

void CatalogStore::startInstalledAppsMonitoring() {
    if (m_installMonitor->isWatching())
        return;
    const QPointer<CatalogStore> self(this);
    // Goes through the debounced reload, so a burst of folder changes while an app is being copied
    // leads to one re-read after it settles.
    m_installMonitor->start(AppInstaller::installRoot(), [self] {
        if (self)
            self->reloadInstalledDebounced();
    });
}

void CatalogStore::stopInstalledAppsMonitoring() {
    // Without this, a re-read already pending would still run up to 150 ms after the watch has
    // ended.
    m_pendingReload->stop();
    m_installMonitor->stop();
}

bool CatalogStore::isMonitoringInstalledApps() const {
    return m_installMonitor->isWatching();
}

void CatalogStore::setApps(const QList<CatalogApp>& apps) {
    if (apps == m_apps)
        return;
    m_apps = apps;
    // Reset before any signal: a handler that asks for the updates during the emits below would
    // otherwise get the list of the old apps.
    m_appsNeedingUpdate.reset();
    Q_EMIT appsChanged();
    Q_EMIT featuredAppsChanged();
    Q_EMIT quorvaneAppsChanged();
    Q_EMIT downloadedAppsChanged();
    Q_EMIT appsNeedingUpdateChanged();
}

// Returns whether the names differed, which tells reloadInstalled() if the updates list still
// needs its own notice. The featured apps are not announced, since they do not depend on what is
// installed.
bool CatalogStore::setInstalledNames(const QSet<QString>& names) {
    if (names == m_installedNames)
        return false;
    m_installedNames = names;
    m_appsNeedingUpdate.reset();
    Q_EMIT installedNamesChanged();
    Q_EMIT quorvaneAppsChanged();
    Q_EMIT downloadedAppsChanged();
    Q_EMIT appsNeedingUpdateChanged();
    return true;
}

void CatalogStore::setFeaturedOrder(const QStringList& order) {
    if (order == m_featuredOrder)
        return;
    m_featuredOrder = order;
    Q_EMIT featuredOrderChanged();
    // The order feeds only the featured list, so no other derived list is announced.
    Q_EMIT featuredAppsChanged();
}

void CatalogStore::setShelfSource(const QString& source) {
    if (source == m_shelfSource)
        return;
    m_shelfSource = source;
    // This is also the notify signal of the hasShelf property, which is derived from the source.
    Q_EMIT shelfSourceChanged();
}

void CatalogStore::setShelfStatusMessage(const QString& message) {
    if (message == m_shelfStatusMessage)
        return;
    m_shelfStatusMessage = message;
    Q_EMIT shelfStatusMessageChanged();
}

void CatalogStore::setShelfFailure(const QString& failure) {
    // A null and an empty QString compare equal, so clearing a failure that is not there emits
    // nothing.
    if (failure == m_shelfFailure)
        return;
    m_shelfFailure = failure;
    Q_EMIT shelfFailureChanged();
}

void CatalogStore::setShelfFingerprint(const QString& fingerprint) {
    if (fingerprint == m_shelfFingerprint)
        return;
    m_shelfFingerprint = fingerprint;
    Q_EMIT shelfFingerprintChanged();
}
