/*
 * Checks how NotificationService turns a snapshot of shelf, installed copies, session and client
 * update into a list of notices, and what it keeps between runs. init() gives each test empty
 * settings, a reset clock and a new service; most tests then take readyShelf(), change a field or
 * two and pass it to derive(). The first run with a ready shelf only records a cursor, so tests
 * about changing apps or banners need a plain run first. Version, membership and client notices
 * appear on that first run too. Later steps build on the stored list and cursor, so the order of
 * runs matters.
 */
#include "ManualClock.h"
#include "TestEnvironment.h"
#include "notifications/NotificationCursor.h"
#include "notifications/NotificationDerivationInput.h"
#include "notifications/NotificationService.h"

#include <QCoreApplication>
#include <QFile>
#include <QSettings>
#include <QTest>

#include <memory>

#include <sys/stat.h>
#include <unistd.h>

namespace {
CatalogApp app(const QString& slug, const QString& name, bool comingSoon = false,
               std::optional<QString> version = std::nullopt) {
    CatalogApp result;
    result.id = slug;
    result.name = name;
    result.comingSoon = comingSoon;
    result.version = std::move(version);
    return result;
}

EntitlementCatalogItem entitlement(const QString& slug, bool comingSoon) {
    EntitlementCatalogItem item;
    item.slug = slug;
    item.name = slug;
    item.comingSoon = comingSoon;
    return item;
}

// Status and active flag are set apart so that a row can make them disagree, such as `canceled`
// with the flag on. `periodEnd` is raw text, which lets a row pass a date that cannot be parsed.
MeResponse profile(const QString& status, bool active, std::optional<QString> periodEnd = std::nullopt) {
    MeResponse me;
    me.status = status;
    me.membershipActive = active;
    me.currentPeriodEnd = std::move(periodEnd);
    return me;
}

// Whether QSettings wrote the preferences file since this was made: a write replaces the file, and
// the hard link kept here holds on to the old one, so that its inode cannot be handed out again.
class PreferencesWrites {
public:
    // Links the probe name to the file's present inode. A probe left by an earlier run is removed
    // first, because link() fails when the new name exists. It also fails when there is no
    // preferences file yet, so something must have reached the disk before this object is made.
    PreferencesWrites()
        : m_path(QFile::encodeName(QSettings().fileName()))
        , m_probe(m_path + ".probe") {
        ::unlink(m_probe.constData());
        m_linked = ::link(m_path.constData(), m_probe.constData()) == 0;
    }
    ~PreferencesWrites() { ::unlink(m_probe.constData()); }
    PreferencesWrites(const PreferencesWrites&) = delete;
    PreferencesWrites& operator=(const PreferencesWrites&) = delete;

    bool linked() const { return m_linked; }
    // A stat() that fails counts as a write, so a test that expects no write fails when the probe
    // is missing instead of passing by accident. Checking linked() first tells the two cases
    // apart.
    bool written() const {
        struct stat now {};
        struct stat kept {};
        return ::stat(m_path.constData(), &now) != 0 || ::stat(m_probe.constData(), &kept) != 0 ||
               now.st_ino != kept.st_ino;
    }

private:
    // Must stay declared before `m_probe`: members are initialised in declaration order, and the
    // probe's name is built from this path.
    QByteArray m_path;
    QByteArray m_probe;
    bool m_linked = false;
};

// Keeps the order of the list, so comparing the result with expected ids checks sorting and the
// absence of extra notices too.
QStringList ids(const QList<AppNotification>& list) {
    QStringList result;
    for (const AppNotification& item : list)
        result << item.id;
    return result;
}

// The pointer refers to an element inside `list` and is good only while that list lives unchanged.
// With a temporary list it may be used only within the same expression, as versionsCompareAsText()
// does.
const AppNotification* find(const QList<AppNotification>& list, const QString& id) {
    for (const AppNotification& item : list) {
        if (item.id == id)
            return &item;
    }
    return nullptr;
}
} // namespace

class TestNotificationService : public QObject {
    Q_OBJECT

public:
    // The callback looks in `m_installed` each time it is called, so a test can change an
    // installed version after the service exists. Keys are app names, not slugs, and an unknown
    // name gives nullopt. Making another service is how tests play a new start over the same
    // settings.
    std::unique_ptr<NotificationService> makeService() {
        return std::make_unique<NotificationService>(
            [this](const QString& name) -> std::optional<QString> {
                const auto found = m_installed.constFind(name);
                return found == m_installed.cend() ? std::nullopt : std::optional(*found);
            },
            m_clock);
    }

    // A ready shelf: Lumen and Quill available, Orbit and Drift coming soon, two banners.
    NotificationDerivationInput readyShelf() const {
        NotificationDerivationInput input;
        input.shelfReady = true;
        // Tests reach into this list by position: 0 is Lumen, 2 is Orbit and 3 is Drift, so a new
        // app belongs at the end. Pulse stays coming soon throughout, so a run that released too
        // much would show it.
        input.apps = {app(u"lumen"_qs, u"Lumen"_qs, false, u"1.3"_qs), app(u"quill"_qs, u"Quill"_qs),
                      app(u"orbit"_qs, u"Orbit"_qs, true), app(u"drift"_qs, u"Drift"_qs, true),
                      app(u"pulse"_qs, u"Pulse"_qs, true)};
        input.featuredOrder = {u"quill"_qs, u"lumen"_qs};
        // A loading session adds no membership notice, which keeps the lists of the shelf tests
        // free of one.
        input.sessionPhase = AuthSession::Phase::of(AuthSession::PhaseKind::loading);
        return input;
    }

    // Derives once, waits for what it wrote to reach the disk and moves the clock on, so that runs
    // have distinct dates.
    QList<AppNotification> derive(const NotificationDerivationInput& input) {
        // The clock moves only after the run, so a fresh notice is dated one minute before
        // m_clock.now() as the caller then sees it. Waiting for the writes matters to tests that
        // go on to look at the file's inode.
        auto result = m_service->derive(input);
        m_service->waitForWrites();
        m_clock.advance(std::chrono::minutes(1));
        return result;
    }

private Q_SLOTS:
    void initTestCase() {
        // A default-constructed QSettings finds its file by these two names, so they have to be
        // set before init() touches the settings.
        QCoreApplication::setOrganizationName(u"Quorvane"_qs);
        QCoreApplication::setApplicationName(u"Quorvane"_qs);
    }

    void init() {
        // Settings are emptied before the service is built, since its constructor already works on
        // them. Resetting the clock undoes the minutes that derive() added in the test before.
        QSettings().clear();
        m_installed.clear();
        m_clock.setNow(QDateTime(QDate(2025, 3, 1), QTime(9, 30), Qt::UTC));
        m_service = makeService();
    }

    void legacyKeysRemovedOnConstruction() {
        QSettings defaults;
        // init() has built a service already, so the old keys are planted after that and only the
        // next makeService() can remove them. The current key is planted beside them to show that
        // the clean-up leaves it alone.
        for (const QString& key : NotificationService::legacyKeys())
            defaults.setValue(key, QByteArray("[]"));
        defaults.setValue(u"notifications.v3"_qs, QByteArray("[]"));
        defaults.sync();
        makeService();
        QSettings after;
        for (const QString& key : NotificationService::legacyKeys())
            QVERIFY2(!after.contains(key), qPrintable(key));
        QVERIFY(after.contains(u"notifications.v3"_qs));
        makeService(); // nothing there to remove: no harm
    }

    // A start that finds the list and cursor as it left them writes nothing (the writes sync to
    // disk); a change still does.
    void unchangedListAndCursorAreNotWrittenAgain() {
        derive(readyShelf());
        {
            // The inner scope ends this probe's life before the next one is made: both use the
            // same probe path, and each destructor unlinks it.
            const PreferencesWrites writes;
            QVERIFY(writes.linked());
            makeService();
            derive(readyShelf());
            QVERIFY(!writes.written());
        }
        const PreferencesWrites writes;
        NotificationDerivationInput input = readyShelf();
        input.apps[2].comingSoon = false;
        QCOMPARE(ids(derive(input)), QStringList({u"app-available-orbit"_qs}));
        QVERIFY(writes.written());
    }

    void baselineAnnouncesNothing() {
        QVERIFY(derive(readyShelf()).isEmpty());
        const auto cursor =
            NotificationCursor::fromJson(QSettings().value(u"notifications.v3.cursor"_qs).toByteArray());
        QVERIFY(cursor);
        QVERIFY(cursor->baselined);
        // Slugs are stored sorted, not in shelf order: the input listed orbit, drift, pulse and
        // quill, lumen.
        QCOMPARE(cursor->comingSoonSlugs, QStringList({u"drift"_qs, u"orbit"_qs, u"pulse"_qs}));
        QCOMPARE(cursor->featuredSlugs, QStringList({u"lumen"_qs, u"quill"_qs}));
    }

    void shelfNotReadyNeitherBaselinesNorAnnounces() {
        NotificationDerivationInput input = readyShelf();
        input.shelfReady = false;
        QVERIFY(derive(input).isEmpty());
        QVERIFY(
            !QSettings().contains(u"notifications.v3.cursor"_qs) ||
            !NotificationCursor::fromJson(QSettings().value(u"notifications.v3.cursor"_qs).toByteArray())->baselined);
        // The first ready shelf baselines: Orbit, already out by then, is not news.
        input.shelfReady = true;
        input.apps[2].comingSoon = false;
        QVERIFY(derive(input).isEmpty());
    }

    void leavingComingSoonIsAnnouncedOnce_data() {
        QTest::addColumn<bool>("installed");
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("body");
        QTest::newRow("not installed") << false << u"app-available-orbit"_qs << u"Orbit is available to download"_qs
                                       << u"Orbit left coming soon and is ready for members."_qs;
        QTest::newRow("installed") << true << u"app-update-orbit"_qs << u"Orbit update ready"_qs
                                   << u"Orbit left coming soon — a new build is ready for your installed copy."_qs;
    }

    void leavingComingSoonIsAnnouncedOnce() {
        QFETCH(bool, installed);
        QFETCH(QString, id);
        QFETCH(QString, title);
        QFETCH(QString, body);
        derive(readyShelf());
        NotificationDerivationInput input = readyShelf();
        input.apps[2].comingSoon = false;
        // Only `installedNames` is filled; `m_installed` stays empty and Orbit has no catalogue
        // version, so no version notice joins the one expected.
        if (installed)
            input.installedNames = {u"Orbit"_qs};
        const auto first = derive(input);
        QCOMPARE(ids(first), QStringList({id}));
        QCOMPARE(first[0].title, title);
        QCOMPARE(first[0].body, body);
        QCOMPARE(first[0].relatedSlug, u"orbit"_qs);
        QCOMPARE(first[0].kind, installed ? AppNotificationKind::appUpdate : AppNotificationKind::appAvailable);

        // Carried over with its own date; no second announcement.
        const auto second = derive(input);
        QCOMPARE(ids(second), QStringList({id}));
        QCOMPARE(second[0].createdAt, first[0].createdAt);
    }

    // Shows the precedence both ways. In the first run after the baseline the shelf releases both
    // apps but the entitlement entry holds Orbit, so only Drift, which has no entry, is announced.
    // In the next the entry releases Orbit against the shelf; its notice is a minute newer and so
    // comes before Drift's, which is carried over.
    void entitlementCatalogueWins() {
        derive(readyShelf());
        NotificationDerivationInput input = readyShelf();
        // The shelf says Orbit and Drift are out; the entitlement catalogue keeps Orbit coming soon.
        input.apps[2].comingSoon = false;
        input.apps[3].comingSoon = false;
        input.entitlementsBySlug.insert(u"orbit"_qs, entitlement(u"orbit"_qs, true));
        QCOMPARE(ids(derive(input)), QStringList({u"app-available-drift"_qs}));
        // And it can release an app the shelf still holds back.
        NotificationDerivationInput next = input;
        next.entitlementsBySlug.insert(u"orbit"_qs, entitlement(u"orbit"_qs, false));
        next.apps[2].comingSoon = true;
        QCOMPARE(ids(derive(next)), QStringList({u"app-available-orbit"_qs, u"app-available-drift"_qs}));
    }

    void newBannersInSlugOrder() {
        derive(readyShelf());
        NotificationDerivationInput input = readyShelf();
        // Quill is in the baseline, so only zeta and drift are new, and Lumen dropping out is not
        // news. Zeta has no app on the shelf, so its slug takes the place of the name in the text,
        // while Drift gets its proper name.
        input.featuredOrder = {u"zeta"_qs, u"quill"_qs, u"drift"_qs};
        const auto result = derive(input);
        QCOMPARE(ids(result), QStringList({u"shelf-featured-drift"_qs, u"shelf-featured-zeta"_qs}));
        QCOMPARE(result[0].title, u"New on the shelf: Drift"_qs);
        QCOMPARE(result[1].body, u"A featured banner for zeta just landed in Explore."_qs);
    }

    void installedVersionNotice() {
        derive(readyShelf());
        NotificationDerivationInput input = readyShelf();
        input.installedNames = {u"Lumen"_qs};
        // The catalogue offers Lumen 1.3, so an installed 1.2 differs and gives a notice.
        m_installed.insert(u"Lumen"_qs, u"1.2"_qs);
        const auto result = derive(input);
        QCOMPARE(ids(result), QStringList({u"app-version-lumen"_qs}));
        QCOMPARE(result[0].title, u"Lumen 1.3 is ready"_qs);
        QCOMPARE(result[0].body, u"You have 1.2. Open Updates to install 1.3."_qs);
        QCOMPARE(result[0].action, AppNotificationAction::openUpdates);
        QCOMPARE(result[0].createdAt, m_clock.now().addSecs(-60));
        // Re-dated while it holds; gone once the installed copy matches.
        const QDateTime secondRun = m_clock.now();
        QCOMPARE(derive(input)[0].createdAt, secondRun);
        // A version notice describes a present state, so the stored one is not carried over once
        // the difference is gone.
        m_installed.insert(u"Lumen"_qs, u"1.3"_qs);
        QVERIFY(derive(input).isEmpty());
    }

    // Any difference in text counts, with no ordering of versions: 1.0.0 against 1.0 gives a
    // notice, and so does an installed 2.0 that is ahead of the catalogue.
    void versionsCompareAsText_data() {
        QTest::addColumn<QString>("installed");
        QTest::addColumn<bool>("notice");
        QTest::newRow("1.0.0 against 1.0") << u"1.0.0"_qs << true;
        QTest::newRow("older") << u"1.2"_qs << true;
        QTest::newRow("newer still differs") << u"2.0"_qs << true;
        QTest::newRow("same") << u"1.0"_qs << false;
    }

    void versionsCompareAsText() {
        QFETCH(QString, installed);
        QFETCH(bool, notice);
        // No baseline run comes first: a version notice does not depend on what changed since the
        // last run.
        NotificationDerivationInput input = readyShelf();
        input.apps[0].version = u"1.0"_qs;
        input.installedNames = {u"Lumen"_qs};
        m_installed.insert(u"Lumen"_qs, installed);
        QCOMPARE(find(derive(input), u"app-version-lumen"_qs) != nullptr, notice);
    }

    // Two conditions each suppress the notice although 1.2 and 1.3 differ: first the name is
    // absent from `installedNames`, then it is there but the entitlement catalogue marks Lumen as
    // coming soon.
    void noVersionNoticeWithoutAnInstalledCopyOrForComingSoon() {
        NotificationDerivationInput input = readyShelf();
        m_installed.insert(u"Lumen"_qs, u"1.2"_qs); // the folder has it, but the catalog lists no names
        QVERIFY(derive(input).isEmpty());
        input.installedNames = {u"Lumen"_qs};
        input.entitlementsBySlug.insert(u"lumen"_qs, entitlement(u"lumen"_qs, true));
        QVERIFY(derive(input).isEmpty());
    }

    // Statuses match in any case, and past due outranks the active flag. A trial's days are cut to
    // whole ones: 2.5 gives 2, 3.9 gives 3, and 0.5 gives "today", as does a past end. With 5
    // days, or an end that is missing or unreadable, the plain active notice appears. Qt Test
    // calls this before init() resets the clock, so ends are reckoned from the minute an earlier
    // test stopped at; keep new rows well clear of any limit where the text changes.
    void membership_data() {
        QTest::addColumn<MeResponse>("me");
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("title");
        QTest::newRow("past due in capitals, even when active")
            << profile(u"PAST_DUE"_qs, true) << u"membership-past-due"_qs << u"Billing issue on your membership"_qs;
        QTest::newRow("trial, 2.5 days with fractions") << profile(u"trialing"_qs, true, InternetEnd(2.5, true))
                                                        << u"membership-trial-ending"_qs << u"Trial ends in 2 days"_qs;
        QTest::newRow("trial, 1.2 days") << profile(u"trialing"_qs, false, InternetEnd(1.2))
                                         << u"membership-trial-ending"_qs << u"Trial ends in 1 day"_qs;
        QTest::newRow("trial, 3.9 days") << profile(u"Trialing"_qs, false, InternetEnd(3.9))
                                         << u"membership-trial-ending"_qs << u"Trial ends in 3 days"_qs;
        QTest::newRow("trial, 5 days") << profile(u"trialing"_qs, false, InternetEnd(5))
                                       << u"membership-trial-active"_qs << u"Your free trial is active"_qs;
        QTest::newRow("trial, half a day") << profile(u"trialing"_qs, false, InternetEnd(0.5))
                                           << u"membership-trial-ending"_qs << u"Your free trial ends today"_qs;
        QTest::newRow("trial ended yesterday") << profile(u"trialing"_qs, false, InternetEnd(-1.5))
                                               << u"membership-trial-ending"_qs << u"Your free trial ends today"_qs;
        QTest::newRow("trial, unreadable end") << profile(u"trialing"_qs, false, u"soon"_qs)
                                               << u"membership-trial-active"_qs << u"Your free trial is active"_qs;
        QTest::newRow("trial, no end") << profile(u"trialing"_qs, false) << u"membership-trial-active"_qs
                                       << u"Your free trial is active"_qs;
        QTest::newRow("active flag") << profile(u"canceled"_qs, true) << u"membership-active"_qs
                                     << u"Membership active"_qs;
        QTest::newRow("active status") << profile(u"Active"_qs, false) << u"membership-active"_qs
                                       << u"Membership active"_qs;
        QTest::newRow("inactive") << profile(u"inactive"_qs, false) << u"membership-inactive"_qs
                                  << u"Start your free trial"_qs;
    }

    void membership() {
        QFETCH(MeResponse, me);
        QFETCH(QString, id);
        QFETCH(QString, title);
        NotificationDerivationInput input = readyShelf();
        // The shelf baselines silently in this same run, so the membership notice is the only one
        // in the list.
        input.sessionPhase = AuthSession::Phase::signedIn(me);
        const auto result = derive(input);
        QCOMPARE(ids(result), QStringList({id}));
        QCOMPARE(result[0].title, title);
        QCOMPARE(result[0].relatedSlug, std::nullopt);
    }

    void phasesWithoutProfile() {
        NotificationDerivationInput input = readyShelf();
        input.sessionPhase = AuthSession::Phase::of(AuthSession::PhaseKind::signedOut);
        const auto signedOut = derive(input);
        QCOMPARE(ids(signedOut), QStringList({u"membership-signed-out"_qs}));
        QCOMPARE(signedOut[0].action, AppNotificationAction::openPricing);
        // A sign-in does not know the membership yet: the notice stays as it was.
        input.sessionPhase = AuthSession::Phase::of(AuthSession::PhaseKind::authenticating);
        const auto signingIn = derive(input);
        QCOMPARE(ids(signingIn), QStringList({u"membership-signed-out"_qs}));
        QCOMPARE(signingIn[0].createdAt, signedOut[0].createdAt);
    }

    void membershipReadMarkSurvivesAnUnsettledSession_data() {
        QTest::addColumn<AuthSession::PhaseKind>("between");
        QTest::newRow("the next start restores the session") << AuthSession::PhaseKind::loading;
        QTest::newRow("a sign-in runs") << AuthSession::PhaseKind::authenticating;
    }

    // Read, a membership notice stays read while the session is unsettled and once it settles the
    // same way; a new start writes nothing while its session is restored.
    void membershipReadMarkSurvivesAnUnsettledSession() {
        QFETCH(AuthSession::PhaseKind, between);
        NotificationDerivationInput input = readyShelf();
        input.sessionPhase = AuthSession::Phase::of(AuthSession::PhaseKind::signedOut);
        QList<AppNotification> list = derive(input);
        QCOMPARE(ids(list), QStringList({u"membership-signed-out"_qs}));
        list[0].isRead = true;
        // The mark is set on a copy and counts only once saved. The write must be finished before
        // the probe below is linked, or it would be taken for one made by the new service.
        m_service->save(list);
        m_service->waitForWrites();

        // The new service has not seen the list, so the notice and its read mark have to come back
        // from the settings.
        m_service = makeService();
        input.sessionPhase = AuthSession::Phase::of(between);
        {
            const PreferencesWrites writes;
            QVERIFY(writes.linked());
            const auto unsettled = derive(input);
            QCOMPARE(ids(unsettled), QStringList({u"membership-signed-out"_qs}));
            QVERIFY(unsettled[0].isRead);
            QVERIFY(!writes.written());
        }
        input.sessionPhase = AuthSession::Phase::of(AuthSession::PhaseKind::signedOut);
        const auto settled = derive(input);
        QCOMPARE(ids(settled), QStringList({u"membership-signed-out"_qs}));
        QVERIFY(settled[0].isRead);
    }

    // One run returns the notice and the next drops it. That it was shown has to be in the stored
    // data, because the last run uses a new service, after an inactive spell, and still stays
    // silent.
    void membershipActiveOnlyOnce() {
        NotificationDerivationInput input = readyShelf();
        input.sessionPhase = AuthSession::Phase::signedIn(profile(u"active"_qs, true));
        QCOMPARE(ids(derive(input)), QStringList({u"membership-active"_qs}));
        QVERIFY(derive(input).isEmpty());
        // Not even after a lapse and a renewal, nor with a fresh service over the same store.
        input.sessionPhase = AuthSession::Phase::signedIn(profile(u"inactive"_qs, false));
        QCOMPARE(ids(derive(input)), QStringList({u"membership-inactive"_qs}));
        input.sessionPhase = AuthSession::Phase::signedIn(profile(u"active"_qs, true));
        m_service = makeService();
        QVERIFY(derive(input).isEmpty());
    }

    void clientUpdateLabel_data() {
        QTest::addColumn<std::optional<QString>>("display");
        QTest::addColumn<std::optional<QString>>("build");
        QTest::addColumn<QString>("title");
        // With both parts the build follows in brackets, with one part that one stands alone, and
        // with neither the word "new" fills the gap.
        QTest::newRow("display and build")
            << std::optional(u"2.4"_qs) << std::optional(u"118"_qs) << u"Quorvane 2.4 (118) is available"_qs;
        QTest::newRow("display only") << std::optional(u"2.4"_qs) << std::optional<QString>()
                                      << u"Quorvane 2.4 is available"_qs;
        QTest::newRow("build only") << std::optional<QString>() << std::optional(u"118"_qs)
                                    << u"Quorvane 118 is available"_qs;
        QTest::newRow("neither") << std::optional<QString>() << std::optional<QString>()
                                 << u"Quorvane new is available"_qs;
    }

    void clientUpdateLabel() {
        QFETCH(std::optional<QString>, display);
        QFETCH(std::optional<QString>, build);
        QFETCH(QString, title);
        NotificationDerivationInput input = readyShelf();
        input.sessionPhase = AuthSession::Phase::of(AuthSession::PhaseKind::signedOut);
        input.clientHasUpdate = true;
        input.clientAvailableDisplay = display;
        input.clientAvailableBuild = build;
        const auto result = derive(input);
        QCOMPARE(ids(result), QStringList({u"client-update-quorvane"_qs, u"membership-signed-out"_qs}));
        // The row says what the prompt, the updater's window and the desktop notification say.
        QCOMPARE(result[0].title, title);
        QCOMPARE(result[0].body, u"Click to see what’s new and how to install it."_qs);
        QCOMPARE(result[0].action, AppNotificationAction::checkClientUpdate);
    }

    void clientUpdateAlwaysUnreadAndGoesAway() {
        NotificationDerivationInput input = readyShelf();
        input.sessionPhase = AuthSession::Phase::of(AuthSession::PhaseKind::signedOut);
        input.clientHasUpdate = true;
        input.clientAvailableDisplay = u"2.4"_qs;
        QList<AppNotification> list = derive(input);
        // Both notices are stored as read. The next run keeps the mark on the membership notice
        // but returns the update unread, and the update leaves the list as soon as
        // `clientHasUpdate` is off.
        for (AppNotification& item : list)
            item.isRead = true;
        m_service->save(list);
        const auto again = derive(input);
        QVERIFY(!find(again, u"client-update-quorvane"_qs)->isRead);
        QVERIFY(find(again, u"membership-signed-out"_qs)->isRead);
        input.clientHasUpdate = false;
        QCOMPARE(ids(derive(input)), QStringList({u"membership-signed-out"_qs}));
    }

    // The runs add app00 to app14, app15 to app29 and app30 to app44, dated a minute apart. Newest
    // first that gives 30 to 44, 15 to 29, then 00 to 09, which makes 40. Notices of one date
    // stand in slug order, so app10 to app14 are the ones cut off.
    void newestFirstAndCappedAtForty() {
        derive(readyShelf());
        // 45 one-off items: announce them over three runs, oldest first.
        for (int run = 0; run < 3; ++run) {
            NotificationDerivationInput input = readyShelf();
            // Each run repeats the earlier slugs, with 15, 30 and then 45 of them, and only the
            // last 15 are new. The two-digit padding keeps text order equal to number order;
            // without it app10 would sort before app2.
            for (int i = 0; i < 15 * (run + 1); ++i)
                input.featuredOrder << u"app%1"_qs.arg(i, 2, 10, QLatin1Char('0'));
            derive(input);
        }
        const QList<AppNotification> stored = m_service->load();
        QCOMPARE(stored.size(), 40);
        QCOMPARE(stored.first().id, u"shelf-featured-app30"_qs);
        QCOMPARE(stored.last().id, u"shelf-featured-app09"_qs);
        QVERIFY(find(stored, u"shelf-featured-app00"_qs));
        QVERIFY(!find(stored, u"shelf-featured-app10"_qs));
        QVERIFY(!find(stored, u"shelf-featured-app14"_qs));
        for (qsizetype i = 1; i < stored.size(); ++i)
            QVERIFY(stored[i - 1].createdAt >= stored[i].createdAt);
    }

    void readMarksSurviveAndUnreadableDataIsEmpty() {
        derive(readyShelf());
        NotificationDerivationInput input = readyShelf();
        input.featuredOrder << u"orbit"_qs;
        QList<AppNotification> list = derive(input);
        list[0].isRead = true;
        m_service->save(list);
        QVERIFY(derive(input)[0].isRead);

        // An entry with nothing but an id cannot be read, and load() then gives an empty list.
        QSettings().setValue(u"notifications.v3"_qs, QByteArray(R"([{"id":"x"}])"));
        QVERIFY(m_service->load().isEmpty());
        QSettings().setValue(u"notifications.v3.cursor"_qs, QByteArray(R"({"baselined":true})"));
        // An unreadable cursor re-baselines silently.
        input.featuredOrder << u"drift"_qs;
        QVERIFY(derive(input).isEmpty());
    }

private:
    // currentPeriodEnd `days` after now, as the service writes it.
    QString InternetEnd(double days, bool fractional = false) const {
        // A day is 86,400,000 ms, so 2.5 days from 1 March 09:30 gives 3 March 21:30, and negative
        // `days` give an end in the past. The closing Z of both formats is literal text, which is
        // right only because the clock holds UTC.
        const QDateTime end = m_clock.now().addMSecs(static_cast<qint64>(days * 86'400'000));
        return end.toString(fractional ? u"yyyy-MM-ddTHH:mm:ss.zzzZ"_qs : u"yyyy-MM-ddTHH:mm:ssZ"_qs);
    }

    TestEnvironment m_environment;
    QHash<QString, QString> m_installed;
    // Starts at the same instant init() sets, because membership_data() may read it before init()
    // has run at all, as when that test is run alone.
    ManualClock m_clock{QDateTime(QDate(2025, 3, 1), QTime(9, 30), Qt::UTC)};
    // Declared last so that it is destroyed first: the service's callback reads `m_installed`, and
    // its dates follow `m_clock`.
    std::unique_ptr<NotificationService> m_service;
};

QTEST_GUILESS_MAIN(TestNotificationService)
#include "tst_notificationservice.moc"
