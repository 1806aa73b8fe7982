/*
 * Mirrors the notifications of m_list as rows in m_items, which change only in sync(). On
 * itemsChanged, sync() notes the old totals, tries moveInPlace(), falls back to a reset, and lets
 * notifyTotals() emit what really changed. Read marks take the same route: they are passed to
 * m_list and come back as a change of its items. Related apps are not stored but looked up in the
 * catalog when data() is asked for them, so a catalog change only has to announce those roles.
 */
#include "NotificationListModel.h"

#include "NotificationTexts.h"
#include "catalog/CatalogStore.h"
#include "notifications/NotificationsViewModel.h"
#include "platform/Clock.h"

#include <QSet>

NotificationListModel::NotificationListModel(NotificationsViewModel& list, CatalogStore& catalog, Clock& clock,
                                             QObject* parent)
    : QAbstractListModel(parent)
    , m_list(list)
    , m_catalog(catalog)
    , m_clock(clock)
    , m_items(list.items()) {
    connect(&m_list, &NotificationsViewModel::itemsChanged, this, &NotificationListModel::sync);
    connect(&m_catalog, &CatalogStore::appsChanged, this, [this] {
        // The guard matters because an empty list has no first or last index to report.
        if (!m_items.isEmpty())
            Q_EMIT dataChanged(index(0), index(count() - 1), {RelatedAppRole, HasRelatedAppRole});
    });
}

// Counted from the rows held here rather than asked of m_list, so that sync() can compare the
// number before and after it takes over the new items.
int NotificationListModel::unreadCount() const {
    return static_cast<int>(std::count_if(m_items.cbegin(), m_items.cend(), [](const auto& n) { return !n.isRead; }));
}

QString NotificationListModel::subtitle() const {
    return NotificationTexts::panelSubtitle(count(), unreadCount());
}

int NotificationListModel::rowOf(const QString& id) const {
    for (int row = 0; row < count(); ++row) {
        if (m_items.at(row).id == id)
            return row;
    }
    return -1;
}

// Leaves m_items alone; the row changes when m_list reports its items changed and sync() runs.
void NotificationListModel::markRead(const QString& id) {
    m_list.markRead(id);
}

void NotificationListModel::markAllRead() {
    m_list.markAllRead();
}

// Time passing changes no item, so sync() would not refresh these texts. Announcing the role makes
// views call data() again, which reads the clock anew.
void NotificationListModel::refreshTimes() {
    if (!m_items.isEmpty())
        Q_EMIT dataChanged(index(0), index(count() - 1), {RelativeTimeRole});
}

void NotificationListModel::sync() {
    const QList<AppNotification>& next = m_list.items();
    // The three old values must be taken before m_items changes, since all of them are computed
    // from it.
    const int oldCount = count();
    const int oldUnread = unreadCount();
    const QString oldSubtitle = subtitle();
    if (!moveInPlace(next)) {
        beginResetModel();
        m_items = next;
        endResetModel();
    }
    notifyTotals(oldCount, oldUnread, oldSubtitle);
}

// Removes and inserts rows so that the ids line up, then reports the changed rows as one range.
// False when the rows that stay changed their order: only then is the list reset.
bool NotificationListModel::moveInPlace(const QList<AppNotification>& next) {
    QSet<QString> nextIds;
    for (const AppNotification& n : next)
        nextIds.insert(n.id);
    // The ids present in both lists, once in the current order and once in the new one. Current a,
    // b, c against new n, c, a gives a, c and c, a: the order differs, so this returns false
    // before any row has been touched.
    QStringList kept;
    for (const AppNotification& n : m_items) {
        if (nextIds.contains(n.id))
            kept.append(n.id);
    }
    QSet<QString> keptIds(kept.cbegin(), kept.cend());
    QStringList nextKept;
    for (const AppNotification& n : next) {
        if (keptIds.contains(n.id))
            nextKept.append(n.id);
    }
    if (kept != nextKept)
        return false;

    // From the last row up, so that removals leave the rows still to be visited at their index.
    for (int row = count() - 1; row >= 0; --row) {
        if (nextIds.contains(m_items.at(row).id))
            continue;
        beginRemoveRows({}, row, row);
        m_items.removeAt(row);
        endRemoveRows();
    }
    // What remains is in the new order, so any mismatch is a missing row. With rows b, c and new
    // a, b, c, a is inserted at 0 and the other two then match. Going past count() means
    // appending.
    for (int row = 0; row < next.size(); ++row) {
        if (row < count() && m_items.at(row).id == next.at(row).id)
            continue;
        beginInsertRows({}, row, row);
        m_items.insert(row, next.at(row));
        endInsertRows();
    }
    // The ids now line up, so rows are compared by content. One range from the first to the last
    // changed row is reported: changes in rows 1 and 4 announce 1 to 4, including the unchanged
    // rows between.
    int first = -1;
    int last = -1;
    for (int row = 0; row < count(); ++row) {
        if (m_items.at(row) == next.at(row))
            continue;
        m_items[row] = next.at(row);
        first = first < 0 ? row : first;
        last = row;
    }
    if (first >= 0)
        Q_EMIT dataChanged(index(first), index(last));
    return true;
}

// Compares each total on its own: a read mark changes the unread number but not the count, and one
// notification replacing another may change neither.
void NotificationListModel::notifyTotals(int oldCount, int oldUnread, const QString& oldSubtitle) {
    if (oldCount != count())
        Q_EMIT countChanged();
    if (oldUnread != unreadCount())
        Q_EMIT unreadCountChanged();
    if (oldSubtitle != subtitle())
        Q_EMIT subtitleChanged();
}

// Gives the index into the catalog's apps, not a row of this model. A client update has no related
// app even if it carries a slug, and a missing or empty slug, or one the catalog does not list,
// gives nullopt. The index holds only until the catalog's apps change, so it is used at once and
// not kept.
std::optional<int> NotificationListModel::relatedAppRow(const AppNotification& notification) const {
    if (notification.kind == AppNotificationKind::clientUpdate || !notification.relatedSlug ||
        notification.relatedSlug->isEmpty())
        return std::nullopt;
    const QList<CatalogApp>& apps = m_catalog.apps();
    for (int i = 0; i < apps.size(); ++i) {
        if (apps.at(i).id == *notification.relatedSlug)
            return i;
    }
    return std::nullopt;
}

int NotificationListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : count();
}

QVariant NotificationListModel::data(const QModelIndex& index, int role) const {
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const AppNotification& n = m_items.at(index.row());
    switch (role) {
    case IdRole:
        return n.id;
    case Qt::DisplayRole:
    case TitleRole:
        return n.title;
    case BodyRole:
        return n.body;
    case IsReadRole:
        return n.isRead;
    case KindLabelRole:
        return NotificationTexts::kindLabel(n.kind);
    case KindRole:
        return AppNotificationKinds::rawValue(n.kind);
    case KindSymbolRole:
        return NotificationTexts::kindSymbol(n.kind);
    case ActionHintRole:
        return NotificationTexts::actionHint(n.action);
    case RelativeTimeRole:
        return NotificationTexts::relativeTime(n.createdAt, m_clock.now());
    case ShowsClientIconRole:
        return n.kind == AppNotificationKind::clientUpdate;
    case RelatedAppRole:
        if (const auto row = relatedAppRow(n))
            return QVariant::fromValue(m_catalog.apps().at(*row));
        // A default-constructed app keeps the role's type the same for every row;
        // HasRelatedAppRole tells whether it stands for a real one.
        return QVariant::fromValue(CatalogApp());
    case HasRelatedAppRole:
        return relatedAppRow(n).has_value();
    default:
        return {};
    }
}

QHash<int, QByteArray> NotificationListModel::roleNames() const {
    return {{IdRole, "notificationId"},
            {TitleRole, "title"},
            {BodyRole, "body"},
            {IsReadRole, "isRead"},
            {KindLabelRole, "kindLabel"},
            {KindRole, "kind"},
            {KindSymbolRole, "kindSymbol"},
            {ActionHintRole, "actionHint"},
            {RelativeTimeRole, "relativeTime"},
            {ShowsClientIconRole, "showsClientIcon"},
            {RelatedAppRole, "relatedApp"},
            {HasRelatedAppRole, "hasRelatedApp"}};
}
