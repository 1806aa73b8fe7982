/*
 * Reads and writes the run history in QSettings: the time of the last complete run, a bounded JSON
 * list of installed updates and a notification id. Nothing is cached, since each function opens
 * its own QSettings. Times pass through dateText and parseDate, so they are stored and returned in
 * UTC. The setters sync before they return, so a process that opens the preferences next finds the
 * new value.
 */
#include "AutoUpdateRecord.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSettings>

namespace {
const QString lastRunKey = QStringLiteral("autoUpdate.lastCompleteRun");
const QString recentKey = QStringLiteral("autoUpdate.recent");
const QString notificationKey = QStringLiteral("autoUpdate.notificationId");

QString dateText(const QDateTime& at) {
    return at.toUTC().toString(Qt::ISODate);
}

// A key that was never written arrives here as an empty string, which is no valid date, so "never
// ran" and unreadable text both come back as nothing.
std::optional<QDateTime> parseDate(const QString& text) {
    QDateTime at = QDateTime::fromString(text, Qt::ISODate);
    if (!at.isValid())
        return std::nullopt;
    return at.toUTC();
}
} // namespace

std::optional<QDateTime> AutoUpdateRecord::lastCompleteRun() {
    return parseDate(QSettings().value(lastRunKey).toString());
}

void AutoUpdateRecord::setLastCompleteRun(const QDateTime& at) {
    QSettings settings;
    settings.setValue(lastRunKey, dateText(at));
    settings.sync();
}

QList<AutoUpdateRecord::RecentUpdate> AutoUpdateRecord::recentUpdates() {
    QList<RecentUpdate> updates;
    const QJsonDocument document = QJsonDocument::fromJson(QSettings().value(recentKey).toByteArray());
    // Text that is no JSON, or JSON that is no array, gives an empty array here, so a damaged
    // value reads as an empty list.
    const QJsonArray records = document.array();
    for (const QJsonValue value : records) {
        const QJsonObject record = value.toObject();
        const auto at = parseDate(record.value(u"at").toString());
        const QString slug = record.value(u"slug").toString();
        const QString name = record.value(u"name").toString();
        const QString toVersion = record.value(u"to").toString();
        // An empty "from" is no reason to skip a record: the installed copy may have named no
        // version.
        if (!at || slug.isEmpty() || name.isEmpty() || toVersion.isEmpty())
            continue;
        updates.append({slug, name, record.value(u"from").toString(), toVersion, *at});
        if (updates.size() == recentLimit)
            break;
    }
    return updates;
}

void AutoUpdateRecord::addRecentUpdates(const QList<RecentUpdate>& updates) {
    if (updates.isEmpty())
        return;
    QList<RecentUpdate> kept = updates + recentUpdates();
    // The cut falls on the oldest: 3 new records before 19 kept ones make 22, and the last 2 go.
    kept = kept.mid(0, recentLimit);
    QJsonArray records;
    for (const RecentUpdate& update : std::as_const(kept)) {
        records.append(QJsonObject{{QStringLiteral("slug"), update.slug},
                                   {QStringLiteral("name"), update.name},
                                   {QStringLiteral("from"), update.fromVersion},
                                   {QStringLiteral("to"), update.toVersion},
                                   {QStringLiteral("at"), dateText(update.at)}});
    }
    QSettings settings;
    settings.setValue(recentKey, QJsonDocument(records).toJson(QJsonDocument::Compact));
    settings.sync();
}

uint AutoUpdateRecord::notificationId() {
    return QSettings().value(notificationKey).toUInt();
}

void AutoUpdateRecord::setNotificationId(uint id) {
    QSettings settings;
    settings.setValue(notificationKey, id);
    settings.sync();
}
