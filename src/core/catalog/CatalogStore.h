#pragma once

#include "CatalogApp.h"
#include "ShelfDTO.h"
#include "ShelfServicing.h"
#include "platform/Clock.h"

#include <QList>
#include <QObject>
#include <QSet>
#include <QStringList>

#include <memory>
#include <optional>

class InstalledAppsMonitor;
class QNetworkAccessManager;

// The one catalog state every screen shares: the shelf's apps, which of them are installed, the
// featured order and the bookkeeping of the last applied shelf document. Properties notify only
// when their value changes; the derived lists notify when an input they read changes.
class ServiceReachability;

class CatalogStore : public QObject {
    Q_OBJECT
    Q_PROPERTY(QList<CatalogApp> apps READ apps NOTIFY appsChanged)
    Q_PROPERTY(bool hasShelf READ hasShelf NOTIFY shelfSourceChanged)
    Q_PROPERTY(QString shelfFailure READ shelfFailure NOTIFY shelfFailureChanged)
    Q_PROPERTY(QList<CatalogApp> featuredApps READ featuredApps NOTIFY featuredAppsChanged)
    Q_PROPERTY(QList<CatalogApp> quorvaneApps READ quorvaneApps NOTIFY quorvaneAppsChanged)
    Q_PROPERTY(QList<CatalogApp> downloadedApps READ downloadedApps NOTIFY downloadedAppsChanged)

public:
    // Reads the install folder and applies the cached shelf document, if any; fetches nothing and
    // does not watch the folder yet. Changes in the install folder are let settle on `clock`.
    CatalogStore(const QList<CatalogApp>& apps, std::unique_ptr<ShelfServicing> shelfService, Clock& clock,
                 QObject* parent = nullptr);
    // The same over the standard shelf service, which fetches through `network`.
    CatalogStore(const QList<CatalogApp>& apps, QNetworkAccessManager& network, Clock& clock,
                 QObject* parent = nullptr);
    ~CatalogStore() override;

    const QList<CatalogApp>& apps() const { return m_apps; }
    const QSet<QString>& installedNames() const { return m_installedNames; }
    QStringList installedNameList() const;
    const QStringList& featuredOrder() const { return m_featuredOrder; }
    int shelfGeneration() const { return m_shelfGeneration; }
    const QString& shelfSource() const { return m_shelfSource; }
    const QString& shelfStatusMessage() const { return m_shelfStatusMessage; }
    const QString& shelfFingerprint() const { return m_shelfFingerprint; }
    bool isLoadingRemote() const { return m_remoteLoadRunning; }
    // A shelf of the service's, fetched now or cached, has been applied: until then the apps are
    // only the ones the store was made with.
    bool hasShelf() const { return m_shelfSource == u"remote"; }
    // Why no shelf could be had, while there is none and the last load failed; empty otherwise.
    const QString& shelfFailure() const { return m_shelfFailure; }
    // Told how every remote load ended; may be null.
    void setReachability(ServiceReachability* reachability) { m_reachability = reachability; }

    QList<CatalogApp> featuredApps() const;
    QList<CatalogApp> quorvaneApps() const;
    QList<CatalogApp> downloadedApps() const;
    QList<CatalogApp> appsNeedingUpdate() const;
    Q_INVOKABLE QList<CatalogApp> appsIn(AppCategory category) const;
    Q_INVOKABLE QList<CatalogApp> search(const QString& query) const;

    // Fetches the shelf and applies it, falling back to the cache and then to what is shown.
    // While one load runs, further calls are dropped.
    Q_INVOKABLE void loadRemote();
    // Applies a document; one without apps changes nothing.
    void applyShelf(const ShelfResponse& document);

    // Re-reads the install folder now. Installed versions may have changed even when the names did
    // not, so the updates list always reports a change.
    Q_INVOKABLE void reloadInstalled();
    // Re-reads the install folder 150 ms after the last of a burst of calls.
    void reloadInstalledDebounced();
    // An installation has put an app into the install folder: re-reads it now and watches it from
    // then on.
    void reloadAfterInstallation();
    // Watches the install folder unless it is already watched.
    Q_INVOKABLE void startInstalledAppsMonitoring();
    // Stops the watch and drops a pending debounced reload.
    void stopInstalledAppsMonitoring();
    bool isMonitoringInstalledApps() const;

Q_SIGNALS:
    void appsChanged();
    void installedNamesChanged();
    void featuredOrderChanged();
    void shelfGenerationChanged();
    void shelfSourceChanged();
    void shelfStatusMessageChanged();
    void shelfFailureChanged();
    void shelfFingerprintChanged();
    void featuredAppsChanged();
    void quorvaneAppsChanged();
    void downloadedAppsChanged();
    void appsNeedingUpdateChanged();
    // A remote load has ended: `fetched` when the service's document was applied, false when the
    // cache or what was shown stays.
    void remoteLoadFinished(bool fetched);

private:
    QCoro::Task<> runRemoteLoad();
    void reportOutcome(const Result<ShelfResponse, ShelfFetchError>& result);
    void setApps(const QList<CatalogApp>& apps);
    bool setInstalledNames(const QSet<QString>& names);
    void setFeaturedOrder(const QStringList& order);
    void setShelfSource(const QString& source);
    void setShelfStatusMessage(const QString& message);
    void setShelfFailure(const QString& failure);
    void setShelfFingerprint(const QString& fingerprint);

    QList<CatalogApp> m_apps;
    QSet<QString> m_installedNames;
    // Worked out on the first ask after each change of the apps or of what is installed (a re-read
    // of the install folder included): every install button asks, and the answer reads each
    // installed app's version from its bundle.
    mutable std::optional<QList<CatalogApp>> m_appsNeedingUpdate;
    QStringList m_featuredOrder;
    int m_shelfGeneration = 0;
    QString m_shelfSource;
    QString m_shelfStatusMessage;
    QString m_shelfFailure;
    QString m_shelfFingerprint;
    InstalledAppsMonitor* m_installMonitor;
    std::unique_ptr<ClockTimer> m_pendingReload;
    std::unique_ptr<ShelfServicing> m_shelfService;
    bool m_remoteLoadRunning = false;
    ServiceReachability* m_reachability = nullptr;
};
