#pragma once

#include "catalog/CatalogApp.h"
#include "catalog/CatalogStore.h"
#include "gui/install/AppRevertAction.h"
#include "install/KeptVersions.h"

#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

class FileManager;
class UrlOpener;

// What the page's links open on the desktop: the website in the browser, an installed app in the
// file manager. The composition root makes one; the window's context hands it to the page.
class AppPageActions : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the composition root")

public:
    // Both outlive the actions. Installed apps are looked for in `installRoot`.
    AppPageActions(UrlOpener& browser, FileManager& fileManager, QString installRoot, QObject* parent = nullptr);

    // Only an https address opens.
    void openWebsite(const QString& address);
    void showInFiles(const QString& appName);

private:
    UrlOpener& m_browser;
    FileManager& m_fileManager;
    QString m_installRoot;
};

// One app's page: its app found in the catalog by its id, which sections it shows and the texts of
// its facts. Follows the catalog: a new shelf or an installation updates the page.
class AppPageBackend : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(CatalogStore* catalog READ catalog WRITE setCatalog NOTIFY catalogChanged)
    Q_PROPERTY(QString slug READ slug WRITE setSlug NOTIFY slugChanged)
    Q_PROPERTY(AppPageActions* actions READ actions WRITE setActions NOTIFY actionsChanged)
    Q_PROPERTY(AppRevertAction* reverting READ reverting WRITE setReverting NOTIFY revertingChanged)
    Q_PROPERTY(bool found READ found NOTIFY changed)
    Q_PROPERTY(CatalogApp app READ app NOTIFY changed)
    Q_PROPERTY(bool installed READ installed NOTIFY changed)
    Q_PROPERTY(QString ratingLine READ ratingLine NOTIFY changed)
    Q_PROPERTY(QString categoryDestination READ categoryDestination NOTIFY changed)
    Q_PROPERTY(QVariantList facts READ facts NOTIFY changed)
    Q_PROPERTY(QString websiteText READ websiteText NOTIFY changed)
    Q_PROPERTY(QStringList descriptionParagraphs READ descriptionParagraphs NOTIFY changed)
    Q_PROPERTY(QStringList releaseNoteLines READ releaseNoteLines NOTIFY changed)
    Q_PROPERTY(QStringList screenshots READ screenshots NOTIFY changed)
    Q_PROPERTY(bool showsScreenshots READ showsScreenshots NOTIFY changed)
    Q_PROPERTY(bool showsDescription READ showsDescription NOTIFY changed)
    Q_PROPERTY(bool showsWhatsNew READ showsWhatsNew NOTIFY changed)
    Q_PROPERTY(bool showsFacts READ showsFacts NOTIFY changed)
    // The earlier version kept for the installed app; empty when none is.
    Q_PROPERTY(QString keptVersion READ keptVersion NOTIFY changed)
    Q_PROPERTY(QString revertTitle READ revertTitle NOTIFY changed)
    Q_PROPERTY(QString keptSizeText READ keptSizeText NOTIFY changed)
    Q_PROPERTY(bool canRevert READ canRevert NOTIFY revertStateChanged)

public:
    explicit AppPageBackend(QObject* parent = nullptr);

    CatalogStore* catalog() const { return m_catalog; }
    void setCatalog(CatalogStore* catalog);
    const QString& slug() const { return m_slug; }
    void setSlug(const QString& slug);
    AppPageActions* actions() const { return m_actions; }
    void setActions(AppPageActions* actions);
    AppRevertAction* reverting() const { return m_reverting; }
    void setReverting(AppRevertAction* reverting);

    bool found() const { return m_found; }
    const CatalogApp& app() const { return m_app; }
    bool installed() const { return m_installed; }
    QString ratingLine() const;
    // The id of the app's category screen ("category-Focus").
    QString categoryDestination() const;
    // The information rows, {label, value} in order: the shelf's version, the installed version
    // while installed, the download size and the developer; each only when known.
    QVariantList facts() const;
    // The website's host and path, without the scheme; empty without one.
    QString websiteText() const;
    QStringList descriptionParagraphs() const { return m_app.descriptionParagraphs(); }
    // The release notes' lines that hold text.
    QStringList releaseNoteLines() const;
    const QStringList& screenshots() const { return m_app.screenshotUrls; }
    bool showsScreenshots() const { return !m_app.screenshotUrls.isEmpty(); }
    bool showsDescription() const { return !descriptionParagraphs().isEmpty(); }
    bool showsWhatsNew() const { return !releaseNoteLines().isEmpty(); }
    bool showsFacts() const { return !facts().isEmpty() || !websiteText().isEmpty(); }

    QString keptVersion() const { return m_kept ? m_kept->version : QString(); }
    // "Revert to 2.3"; empty when nothing is kept.
    QString revertTitle() const;
    // "184 MB kept": what the kept version takes on disk.
    QString keptSizeText() const;
    // A version is kept and no revert runs.
    bool canRevert() const;

    // "Screenshot 2 of 5 of Focus Flow", for the screenshot at `index` (from 0).
    Q_INVOKABLE QString screenshotName(int index) const;
    // The address of the screenshot at `index`; empty outside the list.
    Q_INVOKABLE QUrl screenshot(int index) const;
    Q_INVOKABLE void openWebsite();
    Q_INVOKABLE void showInFiles();
    // Puts the kept version back, through the window's revert action.
    Q_INVOKABLE void revert();

Q_SIGNALS:
    void catalogChanged();
    void slugChanged();
    void actionsChanged();
    void revertingChanged();
    void revertStateChanged();
    void changed();

private:
    void refresh();

    QPointer<CatalogStore> m_catalog;
    QPointer<AppPageActions> m_actions;
    QPointer<AppRevertAction> m_reverting;
    QString m_slug;
    bool m_found = false;
    CatalogApp m_app;
    bool m_installed = false;
    std::optional<QString> m_installedVersion;
    std::optional<KeptVersions::Kept> m_kept;
};
