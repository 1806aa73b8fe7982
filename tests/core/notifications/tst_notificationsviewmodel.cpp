/*
 * Checks that NotificationsViewModel emits itemsChanged and writes to its service only when
 * something really changed. A RecordingService takes the place of the real one: a test sets the
 * list that derive() will return, refreshes the model, and then reads back how many writes and
 * derivations took place. The model owns the service, and the test keeps a plain pointer to look
 * inside it.
 */
#include "notifications/NotificationDerivationInput.h"
#include "notifications/NotificationServicing.h"
#include "notifications/NotificationsViewModel.h"

#include <QSignalSpy>
#include <QTest>

namespace {
AppNotification item(const QString& id, bool isRead) {
    // Everything but the id and the read mark is fixed, the date included, so two items built from
    // the same arguments compare equal. The tests for unchanged lists depend on that.
    return AppNotification{id,
                           AppNotificationKind::shelfNews,
                           id,
                           QString(),
                           QDateTime(QDate(2025, 3, 1), QTime(9, 30), Qt::UTC),
                           isRead,
                           AppNotificationAction::openExplore,
                           std::nullopt};
}

// Hands out a fixed list and records what is written.
class RecordingService : public NotificationServicing {
public:
    QList<AppNotification> derived;
    // One entry for each write, so its size counts the writes and its last entry is the current
    // store.
    QList<QList<AppNotification>> saved;
    int derivations = 0;

    QList<AppNotification> load() const override { return saved.isEmpty() ? QList<AppNotification>() : saved.last(); }
    void save(const QList<AppNotification>& list) override { saved.append(list); }
    QList<AppNotification> derive(const NotificationDerivationInput&) override {
        ++derivations;
        return derived;
    }
};
} // namespace

class TestNotificationsViewModel : public QObject {
    Q_OBJECT

private:
    // Owned by m_model and valid only as long as that model lives; init() replaces both together.
    RecordingService* m_service = nullptr;
    std::unique_ptr<NotificationsViewModel> m_model;

    void refreshWith(const QList<AppNotification>& list) {
        m_service->derived = list;
        m_model->refresh(NotificationDerivationInput());
    }

private Q_SLOTS:
    void init() {
        auto service = std::make_unique<RecordingService>();
        // The pointer has to be taken before the move below, which leaves the local one empty.
        m_service = service.get();
        m_model = std::make_unique<NotificationsViewModel>(std::move(service));
    }

    void emptyBeforeTheFirstRefresh() {
        QVERIFY(m_model->items().isEmpty());
        QCOMPARE(m_model->unreadCount(), 0);
    }

    void refreshNotifiesOnlyOnChange() {
        QSignalSpy changes(m_model.get(), &NotificationsViewModel::itemsChanged);
        refreshWith({item(u"a"_qs, false), item(u"b"_qs, true)});
        QCOMPARE(changes.count(), 1);
        QCOMPARE(m_model->unreadCount(), 1);
        // Equal content in a new list must not signal again.
        refreshWith({item(u"a"_qs, false), item(u"b"_qs, true)});
        QCOMPARE(changes.count(), 1);
        // The same two items in another order do count as a change.
        refreshWith({item(u"b"_qs, true), item(u"a"_qs, false)});
        QCOMPARE(changes.count(), 2);
        QCOMPARE(m_service->derivations, 3);
        // Refreshing leaves the writing to the service, so three derivations bring no call to
        // save().
        QVERIFY(m_service->saved.isEmpty());
    }

    void markReadWritesOnce() {
        refreshWith({item(u"a"_qs, false), item(u"b"_qs, true)});
        QSignalSpy changes(m_model.get(), &NotificationsViewModel::itemsChanged);
        m_model->markRead(u"a"_qs);
        QCOMPARE(m_model->unreadCount(), 0);
        QCOMPARE(changes.count(), 1);
        QCOMPARE(m_service->saved.size(), 1);
        QCOMPARE(m_service->saved.last(), m_model->items());
        // Already read, read from the start, and unknown: none of the three may write or signal.
        m_model->markRead(u"a"_qs);
        m_model->markRead(u"b"_qs);
        m_model->markRead(u"missing"_qs);
        QCOMPARE(m_service->saved.size(), 1);
        QCOMPARE(changes.count(), 1);
    }

    void markAllReadWritesOnlyWhenSomethingChanged() {
        // With no items yet there is nothing to mark, so nothing is written.
        m_model->markAllRead();
        QVERIFY(m_service->saved.isEmpty());
        refreshWith({item(u"a"_qs, false), item(u"b"_qs, true), item(u"c"_qs, false)});
        m_model->markAllRead();
        QCOMPARE(m_model->unreadCount(), 0);
        // Two items changed, a and c, but the list is saved once as a whole.
        QCOMPARE(m_service->saved.size(), 1);
        for (const AppNotification& stored : m_service->saved.last())
            QVERIFY(stored.isRead);
        m_model->markAllRead();
        QCOMPARE(m_service->saved.size(), 1);
    }
};

QTEST_GUILESS_MAIN(TestNotificationsViewModel)
#include "tst_notificationsviewmodel.moc"
