#pragma once

#include "autoupdate/AutoUpdateRecord.h"

#include <QAbstractListModel>
#include <QDateTime>
#include <QtQml/qqmlregistration.h>

// The updates screen's "Recently updated": what the update runs installed, newest first, with both
// versions and when. Read from the preferences again on reload(): a run in another process may
// have added to them.
class RecentUpdatesModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the composition root")
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    enum Role { NameRole = Qt::UserRole + 1, VersionsRole, WhenRole };

    explicit RecentUpdatesModel(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;
    int count() const { return int(m_updates.size()); }

    Q_INVOKABLE void reload();

    // "1.2 → 1.3", or the new version alone when the old one was not known.
    static QString versionsText(const AutoUpdateRecord::RecentUpdate& update);
    // "Today, 14:05", "Yesterday, 09:10", or the date and time, in the local time and locale.
    static QString whenText(const QDateTime& at, const QDateTime& now);

Q_SIGNALS:
    void countChanged();

private:
    QList<AutoUpdateRecord::RecentUpdate> m_updates;
};
