/*
 * Checks that NotificationListModel turns a list of notifications into rows that change in place,
 * and checks the texts and routes that go with them. Data runs from a scripted service through
 * NotificationsViewModel into the model: a slot hands a list to Fixture::derive(), which refreshes
 * the view model, and signal spies on the model show which rows moved. The model's clock stands at
 * a fixed noon in UTC, so relative times come out the same on each run. Texts and routes are also
 * called directly, from data tables or lists of expected values.
 */
#include "ManualClock.h"
#include "TestEnvironment.h"
#include "TestNetwork.h"
#include "catalog/CatalogStore.h"
#include "catalog/SampleCatalog.h"
#include "gui/notifications/NotificationListModel.h"
#include "gui/notifications/NotificationRouting.h"
#include "gui/notifications/NotificationTexts.h"
#include "notifications/NotificationDerivationInput.h"
#include "notifications/NotificationServicing.h"
#include "notifications/NotificationsViewModel.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTest>

// Lets QVariant carry these types, which the data columns of routing() need. The macro has to
// stand outside any namespace, hence its place above the anonymous one.
Q_DECLARE_METATYPE(NotificationRoute)
Q_DECLARE_METATYPE(AppNotificationAction)

namespace {
// A notification service whose next derivation a test sets.
class ScriptedService : public NotificationServicing {
public:
    // What load() returns: the list last saved or derived, whichever came later.
    QList<AppNotification> stored;
    QList<AppNotification> next;

    QList<AppNotification> load() const override { return stored; }
    void save(const QList<AppNotification>& list) override { stored = list; }
    // Ignores the input, so the test alone decides the list. The result is stored too, so a later
    // load() agrees with what was derived.
    QList<AppNotification> derive(const NotificationDerivationInput&) override {
        stored = next;
        return stored;
    }
};

// The fixed present for the model's clock, for the age of each notification and for the dates
// expected in relativeTime().
const QDateTime now = QDateTime(QDate(2026, 3, 10), QTime(12, 0), Qt::UTC);

// Each notification is 90 seconds old and has the action openExplore, whatever its kind;
// rowLooks() relies on both. The id also goes into the title.
AppNotification make(const QString& id, AppNotificationKind kind = AppNotificationKind::shelfNews, bool read = false,
                     std::optional<QString> slug = std::nullopt) {
    AppNotification n;
    n.id = id;
    n.kind = kind;
    n.title = u"Title "_qs + id;
    n.body = u"Body"_qs;
    n.createdAt = now.addSecs(-90);
    n.isRead = read;
    n.action = AppNotificationAction::openExplore;
    n.relatedSlug = std::move(slug);
    return n;
}
} // namespace

// The panel's rows follow the notification list in place, and say what the panel shows.
class TestNotificationListModel : public QObject {
    Q_OBJECT

    std::unique_ptr<TestEnvironment> m_environment;

    // The order of the members matters: each is built from the ones above it, and they are
    // destroyed in reverse, so the tester goes before the rows, and the rows before the list,
    // catalog and clock they were built from.
    struct Fixture {
        // Owned by the unique_ptr handed to list in the next member; the plain pointer is kept
        // only so that derive() can reach next.
        ScriptedService* service = new ScriptedService;
        NotificationsViewModel list{std::unique_ptr<NotificationServicing>(service)};
        CatalogStore catalog{SampleCatalog::apps(), testNetwork(), Clock::system()};
        ManualClock clock{now};
        NotificationListModel rows{list, catalog, clock};
        QAbstractItemModelTester tester{&rows, QAbstractItemModelTester::FailureReportingMode::QtTest};

        // The list has to be in place before the refresh, because the service returns it from
        // there. The input can be empty, since the service does not look at it.
        void derive(const QList<AppNotification>& items) {
            service->next = items;
            list.refresh(NotificationDerivationInput{});
        }
    };

private Q_SLOTS:
    void initTestCase() {
        m_environment = std::make_unique<TestEnvironment>();
        // Keeps the install folder of the fixture's catalogs inside the test environment, away
        // from apps on the machine.
        qputenv("QUORVANE_INSTALL_ROOT", QFile::encodeName(m_environment->path() + u"/Applications"_qs));
    }

    void markReadChangesOneRow() {
        Fixture f;
        f.derive({make(u"a"_qs), make(u"b"_qs), make(u"c"_qs)});
        QCOMPARE(f.rows.count(), 3);
        // The spies start after the first list has arrived, so its row changes are not counted.
        QSignalSpy changed(&f.rows, &QAbstractItemModel::dataChanged);
        QSignalSpy reset(&f.rows, &QAbstractItemModel::modelReset);
        QSignalSpy unread(&f.rows, &NotificationListModel::unreadCountChanged);
        f.rows.markRead(u"b"_qs);
        QCOMPARE(changed.size(), 1);
        // First and last row of the change are both 1, so only the row of b is redrawn.
        QCOMPARE(changed.first().at(0).toModelIndex().row(), 1);
        QCOMPARE(changed.first().at(1).toModelIndex().row(), 1);
        QCOMPARE(reset.size(), 0);
        QCOMPARE(unread.size(), 1);
        QCOMPARE(f.rows.unreadCount(), 2);
        QVERIFY(f.rows.data(f.rows.index(1), NotificationListModel::IsReadRole).toBool());

        f.rows.markAllRead();
        // One more signal in total, though a and c, rows 0 and 2, were both still unread.
        QCOMPARE(changed.size(), 2);
        QCOMPARE(reset.size(), 0);
        QCOMPARE(f.rows.unreadCount(), 0);
    }

    void newAndRemovedNotificationsMoveRows() {
        Fixture f;
        f.derive({make(u"a"_qs), make(u"b"_qs)});
        QSignalSpy inserted(&f.rows, &QAbstractItemModel::rowsInserted);
        QSignalSpy removed(&f.rows, &QAbstractItemModel::rowsRemoved);
        QSignalSpy reset(&f.rows, &QAbstractItemModel::modelReset);
        // From a, b to new, a: b leaves and new comes in at the front, while a stays the same row
        // and only moves from 0 to 1.
        f.derive({make(u"new"_qs), make(u"a"_qs)});
        QCOMPARE(inserted.size(), 1);
        QCOMPARE(removed.size(), 1);
        QCOMPARE(reset.size(), 0);
        QCOMPARE(f.rows.at(0).id, u"new"_qs);
        QCOMPARE(f.rows.at(1).id, u"a"_qs);
        // A new order of the rows that stay is the one case for a reset.
        f.derive({make(u"a"_qs), make(u"new"_qs)});
        // Both ids are in the old list and the new one, with their places swapped, so there is
        // nothing to insert or remove.
        QCOMPARE(reset.size(), 1);
        QCOMPARE(f.rows.at(0).id, u"a"_qs);
    }

    // Three cases: an empty list, at least one unread, and all read, where the total is shown.
    void subtitle_data() {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("unread");
        QTest::addColumn<QString>("subtitle");
        QTest::newRow("empty") << 0 << 0 << u"You’re up to date"_qs;
        QTest::newRow("one unread") << 3 << 1 << u"Shelf, apps, and membership"_qs;
        QTest::newRow("all read") << 3 << 0 << u"All caught up · 3 recent"_qs;
    }

    void subtitle() {
        QFETCH(int, count);
        QFETCH(int, unread);
        QTEST(NotificationTexts::panelSubtitle(count, unread), "subtitle");
        Fixture f;
        QList<AppNotification> items;
        // The first unread items are left unread and the rest are read: with a count of 3 and 1
        // unread, item 0 is unread and items 1 and 2 are read. The model then has to give the same
        // subtitle as the direct call above.
        for (int i = 0; i < count; ++i)
            items.append(make(QString::number(i), AppNotificationKind::shelfNews, i >= unread));
        f.derive(items);
        QTEST(f.rows.subtitle(), "subtitle");
    }

    // The rows sit at the edges of each unit, and parts of a unit are dropped: 90 seconds is 1m,
    // 3599 is still 59m, 3600 is 1h. 604799 is one second short of seven days and so 6d. Eight
    // days before March 10 is shown as a date, March 2. A time still to come counts as just now.
    void relativeTime_data() {
        QTest::addColumn<qint64>("secondsAgo");
        QTest::addColumn<QString>("text");
        QTest::newRow("future") << qint64(-300) << u"Just now"_qs;
        QTest::newRow("59 s") << qint64(59) << u"Just now"_qs;
        QTest::newRow("90 s") << qint64(90) << u"1m ago"_qs;
        QTest::newRow("59 min") << qint64(3599) << u"59m ago"_qs;
        QTest::newRow("1 h") << qint64(3600) << u"1h ago"_qs;
        QTest::newRow("30 h") << qint64(30 * 3600) << u"Yesterday"_qs;
        QTest::newRow("2 days") << qint64(2 * 86400) << u"2d ago"_qs;
        QTest::newRow("last second of the week") << qint64(604799) << u"6d ago"_qs;
        QTest::newRow("8 days") << qint64(8 * 86400) << u"Mar 2, 2026"_qs;
    }

    void relativeTime() {
        QFETCH(qint64, secondsAgo);
        // A negative age gives a time after now. The locale is passed in, so the month name does
        // not depend on the machine's language.
        QTEST(NotificationTexts::relativeTime(now.addSecs(-secondsAgo), now, QLocale(QLocale::English)), "text");
    }

    void rowLooks() {
        Fixture f;
        // Taken from the sample catalog, so that the lookup of the related app finds something.
        const QString catalogSlug = f.catalog.apps().first().id;
        f.derive({make(u"client"_qs, AppNotificationKind::clientUpdate, false, catalogSlug),
                  make(u"app"_qs, AppNotificationKind::appUpdate, false, catalogSlug),
                  make(u"gone"_qs, AppNotificationKind::shelfNews, true, u"no-such-app"_qs)});
        const auto value = [&](int row, int role) { return f.rows.data(f.rows.index(row), role); };
        // The client's own update always shows the client's icon.
        QVERIFY(value(0, NotificationListModel::ShowsClientIconRole).toBool());
        // This row carries the same known slug as the next one, yet reports no related app: for
        // the client's own update the kind wins over the slug.
        QVERIFY(!value(0, NotificationListModel::HasRelatedAppRole).toBool());
        QVERIFY(value(1, NotificationListModel::HasRelatedAppRole).toBool());
        QCOMPARE(value(1, NotificationListModel::KindLabelRole).toString(), u"App update"_qs);
        // The kind by its stored name, for the theme to colour; the model holds no colours.
        QCOMPARE(value(1, NotificationListModel::KindRole).toString(), u"appUpdate"_qs);
        // A slug that is not in the catalog shows the kind's symbol tile.
        QVERIFY(!value(2, NotificationListModel::HasRelatedAppRole).toBool());
        QCOMPARE(value(2, NotificationListModel::KindSymbolRole).toString(), u"rectangle.stack.fill"_qs);
        QCOMPARE(value(2, NotificationListModel::ActionHintRole).toString(), u"Open Explore"_qs);
        // The 90 seconds from make(), seen from the fixture's clock.
        QCOMPARE(value(2, NotificationListModel::RelativeTimeRole).toString(), u"1m ago"_qs);
    }

    void kindsAndHints() {
        // The expected texts are matched by position, so both lists here must keep the order of
        // allCases(). The last action has an empty hint.
        const QStringList labels{u"Quorvane"_qs, u"App update"_qs, u"New app"_qs, u"Membership"_qs, u"Shelf"_qs};
        for (int i = 0; i < labels.size(); ++i)
            QCOMPARE(NotificationTexts::kindLabel(AppNotificationKinds::allCases().at(i)), labels.at(i));
        const QStringList hints{u"Install update"_qs, u"View updates"_qs, u"Open Explore"_qs,
                                u"Open Billing"_qs,   u"View pricing"_qs, QString()};
        for (int i = 0; i < hints.size(); ++i)
            QCOMPARE(NotificationTexts::actionHint(AppNotificationActions::allCases().at(i)), hints.at(i));
    }

    void routing_data() {
        using Kind = AuthSession::PhaseKind;
        using Route = NotificationRoute;
        QTest::addColumn<AppNotificationAction>("action");
        QTest::addColumn<AuthSession::PhaseKind>("phase");
        QTest::addColumn<NotificationRoute>("route");
        QTest::newRow("client update") << AppNotificationAction::checkClientUpdate << Kind::signedIn
                                       << Route{Route::Kind::checkClientUpdate, {}};
        QTest::newRow("updates") << AppNotificationAction::openUpdates << Kind::signedOut
                                 << Route{Route::Kind::showUpdates, {}};
        QTest::newRow("explore") << AppNotificationAction::openExplore << Kind::loading
                                 << Route{Route::Kind::showExplore, {}};
        QTest::newRow("billing") << AppNotificationAction::openBilling << Kind::signedIn
                                 << Route{Route::Kind::openPage, u"account/billing"_qs};
        QTest::newRow("pricing, signed out")
            << AppNotificationAction::openPricing << Kind::signedOut << Route{Route::Kind::signIn, {}};
        // Among the actions here only openPricing is tried in several phases: signed out it leads
        // to sign-in, in the other three to the pricing page. The phase number in the row name
        // keeps the names apart.
        for (Kind phase : {Kind::signedIn, Kind::loading, Kind::authenticating})
            QTest::addRow("pricing, phase %d", int(phase))
                << AppNotificationAction::openPricing << phase << Route{Route::Kind::openPage, u"pricing"_qs};
        QTest::newRow("none") << AppNotificationAction::none << Kind::signedIn << Route{};
    }

    void routing() {
        QFETCH(AppNotificationAction, action);
        QFETCH(AuthSession::PhaseKind, phase);
        // Compares whole routes, the kind together with the page, so NotificationRoute needs an
        // equality operator.
        QTEST(NotificationRoute::of(action, phase), "route");
    }
};

QTEST_GUILESS_MAIN(TestNotificationListModel)
#include "tst_notificationlistmodel.moc"
