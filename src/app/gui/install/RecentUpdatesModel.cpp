/*
 * Serves the stored record of past updates as flat list rows and turns versions and times into
 * text when a view asks for a role. The constructor takes a first snapshot into m_updates, and
 * reload() fetches another and replaces it only when the two differ. data() reads just that
 * snapshot and leaves the wording to the static helpers versionsText() and whenText().
 */
#include "RecentUpdatesModel.h"

#include "LocaleText.h"

#include <QCoreApplication>
#include <QLocale>

RecentUpdatesModel::RecentUpdatesModel(QObject* parent)
    : QAbstractListModel(parent)
    , m_updates(AutoUpdateRecord::recentUpdates()) {}

int RecentUpdatesModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(m_updates.size());
}

QVariant RecentUpdatesModel::data(const QModelIndex& index, int role) const {
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const AutoUpdateRecord::RecentUpdate& update = m_updates.at(index.row());
    switch (role) {
    case NameRole:
    case Qt::DisplayRole:
        return update.name;
    case VersionsRole:
        return versionsText(update);
    case WhenRole:
        return whenText(update.at, QDateTime::currentDateTimeUtc());
    default:
        return {};
    }
}

QHash<int, QByteArray> RecentUpdatesModel::roleNames() const {
    return {{NameRole, "name"}, {VersionsRole, "versions"}, {WhenRole, "when"}};
}

void RecentUpdatesModel::reload() {
    const QList<AutoUpdateRecord::RecentUpdate> updates = AutoUpdateRecord::recentUpdates();
    // An unchanged record ends here, so a view is not reset, and does not lose its scroll
    // position, for nothing.
    if (updates == m_updates)
        return;
    const int before = count();
    beginResetModel();
    m_updates = updates;
    endResetModel();
    if (before != count())
        Q_EMIT countChanged();
}

QString RecentUpdatesModel::versionsText(const AutoUpdateRecord::RecentUpdate& update) {
    return update.fromVersion.isEmpty() ? update.toVersion
                                        : update.fromVersion + QStringLiteral(" → ") + update.toVersion;
}

// The day is judged by local calendar date, not by elapsed hours: an update at 23:50 read at 00:10
// is already "Yesterday, 23:50". Both times are converted to local time before their dates are
// compared. A date that is neither today nor yesterday, a future one included, gets the full form.
QString RecentUpdatesModel::whenText(const QDateTime& at, const QDateTime& now) {
    const QDateTime local = at.toLocalTime();
    const QDate today = now.toLocalTime().date();
    const QString time = QLocale().toString(local.time(), QLocale::ShortFormat);
    //: When an app was updated; %1 is the time of day.
    if (local.date() == today)
        return QCoreApplication::translate("RecentUpdatesModel", "Today, %1").arg(time);
    //: When an app was updated; %1 is the time of day.
    if (local.date() == today.addDays(-1))
        return QCoreApplication::translate("RecentUpdatesModel", "Yesterday, %1").arg(time);
    //: When an app was updated; %1 is the date, %2 the time of day.
    return QCoreApplication::translate("RecentUpdatesModel", "%1, %2").arg(LocaleText::mediumDate(local.date()), time);
}
