/*
 * Keeps a copy of one app's catalog entry, its installed version and its kept earlier version, and
 * derives the page's texts from that copy. A new catalog or slug, the catalog's signals and a
 * finished revert all lead to refresh(), which reads everything anew and reports a change when
 * something differs. The texts are worked out each time they are read, so one signal covers them.
 * Whether a revert is possible also depends on the running action and has a signal of its own.
 * Clicks are passed on to the two action objects, either of which may be unset.
 */
#include "AppPageBackend.h"

#include "FeaturedHero.h"
#include "LocaleText.h"
#include "catalog/CatalogQueries.h"
#include "catalog/CatalogStore.h"
#include "catalog/ShelfDestination.h"
#include "gui/install/AppRevertAction.h"
#include "install/AppInstaller.h"
#include "platform/FileManager.h"
#include "platform/UrlOpener.h"

#include <QDir>
#include <QUrl>
#include <QVariantMap>

AppPageActions::AppPageActions(UrlOpener& browser, FileManager& fileManager, QString installRoot, QObject* parent)
    : QObject(parent)
    , m_browser(browser)
    , m_fileManager(fileManager)
    , m_installRoot(std::move(installRoot)) {}

void AppPageActions::openWebsite(const QString& address) {
    // Strict mode rejects a malformed address instead of repairing it. The scheme and host are
    // tested here as well as in websiteText(), so the rule holds for other callers too.
    const QUrl url(address, QUrl::StrictMode);
    if (url.isValid() && url.scheme() == u"https" && !url.host().isEmpty())
        m_browser.openUrl(url);
}

void AppPageActions::showInFiles(const QString& appName) {
    if (!appName.isEmpty())
        m_fileManager.showItem(QDir(m_installRoot).filePath(appName + QStringLiteral(".app")));
}

AppPageBackend::AppPageBackend(QObject* parent)
    : QObject(parent) {}

void AppPageBackend::setCatalog(CatalogStore* catalog) {
    if (catalog == m_catalog)
        return;
    // Drops all connections from the old store to this page, so a replaced catalog no longer
    // refreshes it.
    if (m_catalog)
        disconnect(m_catalog, nullptr, this, nullptr);
    m_catalog = catalog;
    if (m_catalog) {
        connect(m_catalog, &CatalogStore::appsChanged, this, &AppPageBackend::refresh);
        connect(m_catalog, &CatalogStore::installedNamesChanged, this, &AppPageBackend::refresh);
        // Reported after every reading of the install folder: an installed version may have changed.
        connect(m_catalog, &CatalogStore::appsNeedingUpdateChanged, this, &AppPageBackend::refresh);
    }
    // Sent before refresh(), so a handler of this signal still reads the previous app's values;
    // those are announced by changed().
    Q_EMIT catalogChanged();
    refresh();
}

void AppPageBackend::setSlug(const QString& slug) {
    if (slug == m_slug)
        return;
    m_slug = slug;
    Q_EMIT slugChanged();
    refresh();
}

void AppPageBackend::setActions(AppPageActions* actions) {
    if (actions == m_actions)
        return;
    m_actions = actions;
    Q_EMIT actionsChanged();
}

void AppPageBackend::refresh() {
    const CatalogApp* shown = m_catalog ? CatalogQueries::app(m_catalog->apps(), m_slug) : nullptr;
    const bool found = shown != nullptr;
    // A copy, not the pointer, is kept: the page's values then do not depend on what the catalog
    // later does with its list.
    const CatalogApp app = found ? *shown : CatalogApp();
    const bool installed = found && m_catalog->installedNames().contains(app.name);
    // The installed and kept versions are looked up by the app's name and just while it is
    // installed. Removing the app therefore clears both, and the revert texts with them.
    const std::optional<QString> installedVersion =
        installed ? AppInstaller::installedShortVersion(app.name) : std::optional<QString>();
    const std::optional<KeptVersions::Kept> kept =
        installed ? KeptVersions::find(app.name) : std::optional<KeptVersions::Kept>();
    // The catalog's signals also arrive for other apps. Returning here spares the view a rebuild
    // when nothing on this page differs; a new member filled by refresh() has to join this
    // comparison, or its changes go unreported.
    if (found == m_found && app == m_app && installed == m_installed && installedVersion == m_installedVersion &&
        kept == m_kept)
        return;
    m_found = found;
    m_app = app;
    m_installed = installed;
    m_installedVersion = installedVersion;
    m_kept = kept;
    // Sent after all members are set, so a handler sees one consistent state. The second signal is
    // needed because canRevert() reads the kept version too.
    Q_EMIT changed();
    Q_EMIT revertStateChanged();
}

void AppPageBackend::setReverting(AppRevertAction* reverting) {
    if (reverting == m_reverting)
        return;
    if (m_reverting)
        disconnect(m_reverting, nullptr, this, nullptr);
    m_reverting = reverting;
    if (m_reverting) {
        // Passes the action's signal straight on, so that canRevert() is read again when the
        // action becomes busy or idle.
        connect(m_reverting, &AppRevertAction::changed, this, &AppPageBackend::revertStateChanged);
        // A failed revert changes nothing installed, but its kept copy may have gone.
        connect(m_reverting, &AppRevertAction::finished, this, &AppPageBackend::refresh);
    }
    Q_EMIT revertingChanged();
    Q_EMIT revertStateChanged();
}

QString AppPageBackend::revertTitle() const {
    // A kept copy whose version is empty is still offered, as "Revert to the earlier version".
    return m_kept ? tr("Revert to %1").arg(m_kept->version.isEmpty() ? tr("the earlier version") : m_kept->version)
                  : QString();
}

QString AppPageBackend::keptSizeText() const {
    return m_kept ? tr("%1 kept").arg(LocaleText::size(m_kept->bytes)) : QString();
}

bool AppPageBackend::canRevert() const {
    return m_kept && m_reverting && !m_reverting->busy();
}

void AppPageBackend::revert() {
    // Asked again at the click, because the view's button may lag behind a revert that has just
    // begun.
    if (canRevert())
        m_reverting->revert(m_app.name);
}

QString AppPageBackend::ratingLine() const {
    return m_found ? FeaturedHero::ratingLine(m_app) : QString();
}

QString AppPageBackend::categoryDestination() const {
    return m_found ? ShelfDestination::category(m_app.category).id() : QString();
}

QVariantList AppPageBackend::facts() const {
    QVariantList rows;
    const auto add = [&rows](const QString& label, const QString& value) {
        rows.append(QVariantMap{{QStringLiteral("label"), label}, {QStringLiteral("value"), value}});
    };
    if (!m_found)
        return rows;
    if (m_app.version && !m_app.version->isEmpty())
        add(tr("Version"), *m_app.version);
    // An installed app whose version cannot be read keeps its row and shows a dash. The other rows
    // are left out when their value is missing.
    if (m_installed)
        add(tr("Installed"), m_installedVersion.value_or(QStringLiteral("—")));
    // A size of 0 counts as unknown.
    if (m_app.downloadSize && *m_app.downloadSize > 0)
        add(tr("Download size"), LocaleText::size(*m_app.downloadSize));
    if (m_app.developer && !m_app.developer->trimmed().isEmpty())
        add(tr("Developer"), m_app.developer->trimmed());
    return rows;
}

QString AppPageBackend::websiteText() const {
    if (!m_found || !m_app.website)
        return {};
    const QUrl url(*m_app.website, QUrl::StrictMode);
    // The same conditions as in AppPageActions::openWebsite(), so no text is shown for an address
    // that would not open.
    if (!url.isValid() || url.scheme() != u"https" || url.host().isEmpty())
        return {};
    QString shown = url.host() + url.path();
    // The path "/focus/" is shown as "/focus" after the host, and a bare "/" leaves the host
    // alone.
    while (shown.endsWith(u'/'))
        shown.chop(1);
    return shown;
}

QStringList AppPageBackend::releaseNoteLines() const {
    return CatalogApp::lines(m_app.releaseNotesText());
}

QString AppPageBackend::screenshotName(int index) const {
    // The name is filled in last: arg() replaces the lowest marker left, so a "%1" within a name
    // would be overwritten by a later call.
    return tr("Screenshot %1 of %2 of %3").arg(index + 1).arg(m_app.screenshotUrls.size()).arg(m_app.name);
}

QUrl AppPageBackend::screenshot(int index) const {
    return index >= 0 && index < m_app.screenshotUrls.size() ? QUrl(m_app.screenshotUrls.at(index)) : QUrl();
}

void AppPageBackend::openWebsite() {
    // A non-empty text means that the app was found and has a website, which is what allows the
    // dereference below.
    if (m_actions && !websiteText().isEmpty())
        m_actions->openWebsite(*m_app.website);
}

void AppPageBackend::showInFiles() {
    if (m_actions && m_installed)
        m_actions->showInFiles(m_app.name);
}
