#pragma once

#include "catalog/CatalogApp.h"
#include "gui/catalog/AppListModel.h"
#include "platform/Clock.h"

#include <chrono>
#include <optional>

#include <QAbstractListModel>
#include <QHash>
#include <QSet>
#include <QtQml/qqmlregistration.h>

class AppInstallJobs;
class CatalogStore;

// The updates screen's rows: the installed shelf apps whose installed version differs from the
// shelf's, in the catalog's order, each with both versions. Rows come and go one by one as the
// catalog changes; the installed versions are read from the disk again on every change.
class UpdatesListModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the main shell")
    Q_PROPERTY(int count READ count NOTIFY countChanged)
    Q_PROPERTY(QString summary READ summary NOTIFY summaryChanged)
    // No app of the shelf is in the install folder: nothing could have an update.
    Q_PROPERTY(bool nothingInstalled READ nothingInstalled NOTIFY summaryChanged)
    Q_PROPERTY(QString emptyExplanation READ emptyExplanation CONSTANT)

public:
    // The roles of every list of apps, then the versions.
    enum Role {
        AppRole = AppListModel::AppRole,
        IdRole = AppListModel::IdRole,
        NameRole = AppListModel::NameRole,
        InstalledVersionRole = AppListModel::FirstOwnRole,
        OfferedVersionRole,
        VersionsRole,
    };
    Q_ENUM(Role)

    // A row lingers on `clock`; the empty list's text names `installRoot`, the install folder.
    UpdatesListModel(CatalogStore& catalog, Clock& clock, QString installRoot, QObject* parent = nullptr);

    int count() const { return static_cast<int>(m_apps.size()); }
    // The rows' apps, in order.
    const QList<CatalogApp>& apps() const { return m_apps; }
    // The rows still waiting for their update (a row just updated stays a moment longer).
    QList<CatalogApp> pendingApps() const;
    QString summary() const;
    bool nothingInstalled() const;
    QString emptyExplanation() const;

    // "1 update available.", "3 updates available.", or "Installed shelf apps are up to date.";
    // "No shelf apps installed yet." when there are none.
    static QString summary(int pending, bool nothingInstalled = false);
    // The install folder as a person reads it: "~/…" under the home folder.
    static QString displayPath(const QString& path);
    // "<installed> → <offered>", "—" for a version that cannot be read.
    static QString versionsText(const std::optional<QString>& installed, const std::optional<QString>& offered);
    // The version, or "—" when there is none.
    static QString versionText(const std::optional<QString>& version);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    // Reads the catalog's pending updates again.
    void reload();
    // A row whose update succeeded stays this long, so that its "Updated" can be read.
    static constexpr std::chrono::milliseconds updatedLinger = std::chrono::seconds(3);
    void followInstallations(AppInstallJobs& jobs);

Q_SIGNALS:
    void countChanged();
    void summaryChanged();

private:
    void linger(const QString& id);
    void readInstalledVersions(const QList<CatalogApp>& apps);

    CatalogStore& m_catalog;
    Clock& m_clock;
    QString m_installRoot;
    QList<CatalogApp> m_apps;
    // The installed copies' versions by app id, as last read.
    QHash<QString, std::optional<QString>> m_installedVersions;
    QSet<QString> m_lingering;
};
