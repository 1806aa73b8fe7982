#pragma once

#include "catalog/ShelfDestination.h"
#include "gui/catalog/AppListModel.h"
#include "gui/install/UpdateAllAction.h"
#include "gui/install/UpdatesListModel.h"

#include <QDateTime>
#include <QObject>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <chrono>
#include <memory>
#include <optional>

class CatalogStore;

// Where the window is: the selected destination, the sidebar's search text and the detail area's
// title, subtitle and apps. The sidebar writes it; the detail area and the notification actions
// read and change it.
class ShellNavigation : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the main shell")
    Q_PROPERTY(QString selectionId READ selectionId NOTIFY selectionChanged)
    Q_PROPERTY(Kind kind READ kind NOTIFY selectionChanged)
    Q_PROPERTY(QString title READ title NOTIFY selectionChanged)
    Q_PROPERTY(QString subtitle READ subtitle NOTIFY selectionChanged)
    Q_PROPERTY(QString emptyText READ emptyText NOTIFY selectionChanged)
    Q_PROPERTY(QString searchText READ searchText WRITE setSearchText NOTIFY searchTextChanged)
    Q_PROPERTY(AppListModel* apps READ apps CONSTANT)
    // Whether a shelf has arrived, and why not: the lists show placeholders until then.
    Q_PROPERTY(CatalogStore* catalog READ catalog CONSTANT)
    Q_MOC_INCLUDE("catalog/CatalogStore.h")
    Q_PROPERTY(UpdatesListModel* updates READ updates CONSTANT)
    Q_PROPERTY(UpdateAllAction* updateAll READ updateAll CONSTANT)
    Q_PROPERTY(QString updatesBadge READ updatesBadge NOTIFY updatesBadgeChanged)
    // The updates screen's "Last checked …" and whether a check runs.
    Q_PROPERTY(QString lastChecked READ lastChecked NOTIFY lastCheckedChanged)
    Q_PROPERTY(bool checkingUpdates READ checkingUpdates NOTIFY lastCheckedChanged)
    Q_PROPERTY(QString pageSlug READ pageSlug NOTIFY pageChanged)

public:
    // Capitalised for QML, which reads enumeration keys only when they start with a capital.
    enum class Kind { Explore, Category, Updates, Search };
    Q_ENUM(Kind)

    // The updates list's rows linger on `clock`; its text names `installRoot`, the install folder.
    ShellNavigation(CatalogStore& catalog, Clock& clock, QString installRoot, QObject* parent = nullptr);

    const ShelfDestination& selection() const { return m_selection; }
    void setSelection(const ShelfDestination& destination);
    QString selectionId() const { return m_selection.id(); }
    Kind kind() const;
    QString title() const { return title(m_selection); }
    QString subtitle() const { return subtitle(m_selection); }
    QString emptyText() const { return emptyText(m_selection); }
    const QString& searchText() const { return m_searchText; }
    // The search field's text changed: search as the user types.
    void setSearchText(const QString& text);
    CatalogStore* catalog() { return &m_catalog; }
    AppListModel* apps() { return &m_apps; }
    // The updates screen's rows and summary.
    UpdatesListModel* updates() { return &m_updates; }
    // The updates screen's "Update All".
    UpdateAllAction* updateAll() { return &m_updateAll; }
    QString updatesBadge() const;

    // Opening the updates screen checks at most this often by itself.
    static constexpr std::chrono::seconds updatesCheckInterval = std::chrono::minutes(1);
    QString lastChecked() const;
    bool checkingUpdates() const;
    // "Check Now": the install folder is read again and the shelf is loaded.
    Q_INVOKABLE void checkForAppUpdates();
    // "Last checked just now", "… 5 minutes ago", "… 2 hours ago", "… on 3 Jan 2027"; empty before
    // the first check.
    static QString lastCheckedText(const std::optional<QDateTime>& checkedAt, const QDateTime& now);

    // A sidebar row, by the id of its destination ("explore", "category-Focus", "updates").
    Q_INVOKABLE void select(const QString& destinationId);
    // The search of the field's text.
    Q_INVOKABLE void submitSearch();
    // Return in the search field: the search, and the page of its first result when it finds one.
    Q_INVOKABLE void openFirstResult();
    // A shelf's "See All": every app of the shelf, as the results of an empty search.
    Q_INVOKABLE void showAll();

    // The app whose page shows in the place of the selected destination's screen; empty while the
    // screen shows. The screen stays where it was meanwhile, and a new destination closes the page.
    const QString& pageSlug() const { return m_pageSlug; }
    // Opens the page of the app with the id `slug`, over whatever shows now.
    Q_INVOKABLE void openPage(const QString& slug);
    // Back to the screen the page was opened from.
    Q_INVOKABLE void closePage();

    static QString title(const ShelfDestination& destination);
    // "Matching “…”" for a search ("All apps" for an empty query); empty elsewhere.
    static QString subtitle(const ShelfDestination& destination);
    // The line in place of an empty list: "No apps match “…”." for a search.
    static QString emptyText(const ShelfDestination& destination);
    // The sidebar's rows, in order: {id, title, symbol} of each destination.
    Q_INVOKABLE QVariantList rows() const;

Q_SIGNALS:
    void selectionChanged();
    void searchTextChanged();
    void updatesBadgeChanged();
    void pageChanged();
    void lastCheckedChanged();

private:
    void refreshApps();
    void updatesShown();

    CatalogStore& m_catalog;
    Clock& m_clock;
    // When the shelf was last fetched, and when the updates screen last asked for it.
    std::optional<QDateTime> m_lastChecked;
    std::optional<QDateTime> m_lastAsked;
    // Moves "Last checked …" on while the updates screen shows.
    std::unique_ptr<ClockTimer> m_lastCheckedTick;
    ShelfDestination m_selection = ShelfDestination::explore();
    QString m_searchText;
    QString m_pageSlug;
    AppListModel m_apps;
    UpdatesListModel m_updates;
    UpdateAllAction m_updateAll{m_updates};
};
