/*
 * Keeps the list of apps that need an update in step with the catalog, changing single rows
 * instead of resetting. Catalog signals lead to reload(), which fetches the new list, puts
 * lingering rows back in, reads the installed versions and then edits m_apps row by row. A
 * successful update job marks its row in m_lingering, which keeps the row visible but takes it out
 * of pendingApps(), and so out of the summary. When the clock fires, the mark is dropped and
 * reload() lets the row go.
 */
#include "UpdatesListModel.h"

#include "catalog/CatalogStore.h"
#include "install/AppInstallJob.h"
#include "install/AppInstaller.h"
#include "install/UpdateAllSequence.h"

#include <QCoreApplication>
#include <QDir>

namespace {
const QString unknownVersion = QStringLiteral("—");

// Searches from `from` onward, so reload() can skip the rows it has already settled. Returns -1
// when the id is not found there.
qsizetype indexOf(const QList<CatalogApp>& apps, const QString& id, qsizetype from) {
    for (qsizetype i = from; i < apps.size(); ++i) {
        if (apps.at(i).id == id)
            return i;
    }
    return -1;
}
} // namespace

UpdatesListModel::UpdatesListModel(CatalogStore& catalog, Clock& clock, QString installRoot, QObject* parent)
    : QAbstractListModel(parent)
    , m_catalog(catalog)
    , m_clock(clock)
    , m_installRoot(std::move(installRoot)) {
    m_apps = catalog.appsNeedingUpdate();
    readInstalledVersions(m_apps);
    connect(&catalog, &CatalogStore::appsNeedingUpdateChanged, this, &UpdatesListModel::reload);
    connect(&catalog, &CatalogStore::shelfGenerationChanged, this, &UpdatesListModel::reload);
    connect(&catalog, &CatalogStore::installedNamesChanged, this, &UpdatesListModel::reload);
    // Whether anything of the shelf is installed, for the summary.
    connect(&catalog, &CatalogStore::downloadedAppsChanged, this, &UpdatesListModel::summaryChanged);
    // linger() also emits countChanged, so the summary follows a change in the pending apps even
    // when the number of rows stays the same.
    connect(this, &UpdatesListModel::countChanged, this, &UpdatesListModel::summaryChanged);
}

QString UpdatesListModel::summary() const {
    return summary(int(pendingApps().size()), nothingInstalled());
}

bool UpdatesListModel::nothingInstalled() const {
    return m_catalog.downloadedApps().isEmpty();
}

// With nothing pending, an empty install folder is told apart from one that is up to date: (0,
// true) gives "No shelf apps installed yet.", (0, false) the up-to-date text. With something
// pending, nothingInstalled is ignored.
QString UpdatesListModel::summary(int pending, bool nothingInstalled) {
    if (pending <= 0 && nothingInstalled)
        return QCoreApplication::translate("UpdatesListModel", "No shelf apps installed yet.");
    if (pending <= 0)
        return UpdateAllSequence::upToDate();
    return pending == 1 ? QCoreApplication::translate("UpdatesListModel", "1 update available.")
                        : QCoreApplication::translate("UpdatesListModel", "%Ln updates available.", nullptr, pending);
}

QString UpdatesListModel::displayPath(const QString& path) {
    return AppInstaller::displayPath(path);
}

QString UpdatesListModel::versionText(const std::optional<QString>& version) {
    return version && !version->isEmpty() ? *version : unknownVersion;
}

QString UpdatesListModel::versionsText(const std::optional<QString>& installed, const std::optional<QString>& offered) {
    return versionText(installed) + QStringLiteral(" → ") + versionText(offered);
}

QString UpdatesListModel::emptyExplanation() const {
    //: %1 is the install folder, such as ~/Applications/Quorvane.
    return QCoreApplication::translate(
               "UpdatesListModel",
               "When a published shelf app has a newer version than the copy in %1, it will show up here.")
        .arg(displayPath(m_installRoot));
}

QList<CatalogApp> UpdatesListModel::pendingApps() const {
    QList<CatalogApp> pending;
    for (const CatalogApp& app : m_apps) {
        if (!m_lingering.contains(app.id))
            pending.append(app);
    }
    return pending;
}

// Connects to the jobs so that successful updates linger; first-time installations are passed
// over. Each call adds another connection, so call it once for each AppInstallJobs.
void UpdatesListModel::followInstallations(AppInstallJobs& jobs) {
    connect(&jobs, &AppInstallJobs::succeeded, this, [this](AppInstallJob* job) {
        if (job->isUpdate())
            linger(job->slug());
    });
}

void UpdatesListModel::linger(const QString& id) {
    if (indexOf(m_apps, id, 0) < 0)
        return;
    m_lingering.insert(id);
    // Sent although count() is unchanged, because pendingApps() has just shrunk. With rows A and
    // B, once A is updated there are still two rows, but the summary says one update.
    Q_EMIT countChanged();
    m_clock.singleShot(updatedLinger, this, [this, id] {
        m_lingering.remove(id);
        reload();
    });
}

void UpdatesListModel::reload() {
    QList<CatalogApp> next = m_catalog.appsNeedingUpdate();
    // Rows that were just updated stay where they are for a moment.
    for (qsizetype i = 0; i < m_apps.size(); ++i) {
        // A lingering app that the catalog no longer lists goes back in at its old row, or at the
        // end if the new list is shorter. With rows A, B, C and B just updated, the catalog gives
        // A, C, and B is inserted at 1 again.
        if (m_lingering.contains(m_apps.at(i).id) && indexOf(next, m_apps.at(i).id, 0) < 0)
            next.insert(std::min(i, next.size()), m_apps.at(i));
    }
    // The installed versions are read again: a copy may have changed under the same name.
    readInstalledVersions(next);
    const int before = count();
    // Rows that left go first, then each row of the new list is kept, moved into place or added.
    for (qsizetype i = m_apps.size() - 1; i >= 0; --i) {
        // Walks from the end, so that a removal does not shift the rows still to be checked.
        if (indexOf(next, m_apps.at(i).id, 0) < 0) {
            beginRemoveRows({}, int(i), int(i));
            m_apps.removeAt(i);
            endRemoveRows();
        }
    }
    for (qsizetype i = 0; i < next.size(); ++i) {
        // Rows before i already match the new list, so the search starts at i and a match can only
        // be at i or further down. Rows A, C against the new list C, A: C is found at 1 and moved
        // to 0, then A is already in place at 1.
        const qsizetype at = indexOf(m_apps, next.at(i).id, i);
        if (at < 0) {
            // The version of this app was read above, so a view that asks for it as soon as the
            // row is inserted gets it.
            beginInsertRows({}, int(i), int(i));
            m_apps.insert(i, next.at(i));
            endInsertRows();
            continue;
        }
        if (at != i) {
            // The move always goes upward, so i is the right destination for beginMoveRows(); a
            // downward move would have to name the row after the target.
            beginMoveRows({}, int(at), int(at), {}, int(i));
            m_apps.move(at, i);
            endMoveRows();
        }
        m_apps[i] = next.at(i);
    }
    // Covers all rows, since an installed version may have changed even where the catalog's entry
    // did not.
    if (!m_apps.isEmpty())
        Q_EMIT dataChanged(index(0), index(count() - 1));
    if (before != count())
        Q_EMIT countChanged();
}

int UpdatesListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : count();
}

QVariant UpdatesListModel::data(const QModelIndex& index, int role) const {
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const CatalogApp& app = m_apps.at(index.row());
    switch (role) {
    case InstalledVersionRole:
        // value() gives an empty optional for an id without an entry, which versionText() shows as
        // "—".
        return versionText(m_installedVersions.value(app.id));
    case OfferedVersionRole:
        return versionText(app.version);
    case VersionsRole:
        return versionsText(m_installedVersions.value(app.id), app.version);
    default:
        return AppListModel::appData(app, role);
    }
}

QHash<int, QByteArray> UpdatesListModel::roleNames() const {
    // Starts from the names shared by the lists of apps, matching data(), which passes roles other
    // than the three version roles to AppListModel.
    QHash<int, QByteArray> names = AppListModel::appRoleNames();
    names.insert(InstalledVersionRole, "installedVersion");
    names.insert(OfferedVersionRole, "offeredVersion");
    names.insert(VersionsRole, "versions");
    return names;
}

// Rebuilds the whole map, so apps that left the list leave no entry behind. The version is looked
// up by app name but stored by app id, the key data() uses.
void UpdatesListModel::readInstalledVersions(const QList<CatalogApp>& apps) {
    m_installedVersions.clear();
    for (const CatalogApp& app : apps)
        m_installedVersions.insert(app.id, AppInstaller::installedShortVersion(app.name));
}
