/*
 * Checks the install button in two layers: first the decision functions against tables of inputs,
 * then whole buttons clicked against a service process started for the run. makeWorld builds a
 * session, a catalog and a job list for one test, and buttons reach them through a shared
 * InstallEnvironment, so two buttons can show the same running installation. Downloads and
 * installs take real time, which runToEnd waits out, while status texts expire on a manual clock
 * the test advances. The service, the temporary folder and the recording browser outlive a single
 * test, so init() puts memberships, faults and the install folder back first.
 */
#include "FakeSecretStore.h"
#include "ManualClock.h"
#include "RecordingUrlOpener.h"
#include "ServiceProcess.h"
#include "TaskRunner.h"
#include "TestEnvironment.h"
#include "TestNetwork.h"

#include "catalog/CatalogStore.h"
#include "catalog/SampleCatalog.h"
#include "gui/install/InstallButtonBackend.h"
#include "gui/install/InstallButtonDecision.h"
#include "gui/install/UpdateAllAction.h"
#include "gui/install/UpdatesListModel.h"
#include "install/AppInstallJob.h"
#include "install/AppInstaller.h"
#include "notifications/ToastCenter.h"
#include "platform/AppLauncher.h"
#include "platform/DiskSpace.h"

#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace InstallButtonDecision;
using Kind = AuthSession::PhaseKind;
using Appearance = InstallButtonBackend::Appearance;
using StatusKind = InstallButtonBackend::StatusKind;

// The data tables below carry these types through QVariant, from addColumn and << to QFETCH. The
// declarations make them known to Qt's meta-type system for that trip.
Q_DECLARE_METATYPE(AuthSession::PhaseKind)
Q_DECLARE_METATYPE(InstallButtonDecision::Click)
Q_DECLARE_METATYPE(std::optional<EntitlementCatalogItem>)
Q_DECLARE_METATYPE(AppInstallJob::Failure)

namespace {
// Builds the session's entry for one app. The slug and name are fixed because the decision tables
// vary only the two flags; the tests with a real button use slugs the service knows instead.
std::optional<EntitlementCatalogItem> item(bool unlocked, bool comingSoon) {
    EntitlementCatalogItem entry;
    entry.slug = QStringLiteral("notes");
    entry.name = QStringLiteral("Notes");
    entry.unlocked = unlocked;
    entry.comingSoon = comingSoon;
    return entry;
}
// An empty optional stands for a session that has no entry for the app. That differs from a locked
// entry: signed in and not installed, the tables expect "Install" for the empty one and "Join" for
// the locked one.
const std::optional<EntitlementCatalogItem> none;
const auto locked = item(false, false);
const auto unlocked = item(true, false);
const auto soon = item(false, true);
} // namespace

using namespace std::chrono_literals;

// The install button: its decision as a table, then its clicks against the local service with a
// real installer, install folder and launcher.
class TestInstallButton : public QObject {
    Q_OBJECT

    TestEnvironment m_environment;
    // One process serves the whole run. A test that changes a membership or sets a fault changes
    // it for the tests after it too, unless init() undoes it.
    ServiceProcess m_service;
    QTemporaryDir m_root;
    // Shared by the worlds of all tests, so the addresses it recorded add up. A test that counts
    // them clears the list just before its click.
    RecordingUrlOpener m_browser;

    QString installRoot() const { return m_root.filePath(QStringLiteral("Applications/Quorvane")); }
    // Lies beside the install folder, not in it. init() deletes that folder before each test, so
    // the log survives and its line count only makes sense as a difference.
    QString launchLog() const { return m_root.filePath(QStringLiteral("launches.log")); }

    // A signed-in session of `account`, a catalog with the service's shelf and the button's
    // surroundings. The session's time and the status texts' run on a clock the test moves on: no
    // real three-second wait.
    struct World {
        // The order of the members matters: they are destroyed from the bottom up, so the jobs go
        // before the session they were given, and the session before the store and the clock. The
        // environment holds plain pointers to these members, which is why a World lives on the
        // heap and is handed around by unique_ptr without being moved.
        ManualClock clock;
        FakeSecretStore store;
        std::unique_ptr<AuthSession> session;
        std::unique_ptr<CatalogStore> catalog;
        ToastCenter toast{Clock::system()};
        std::unique_ptr<AppInstallJobs> jobs;
        InstallEnvironment environment;
    };

    // Returns null when the tokens can't be had, the session's bootstrap doesn't finish, or the
    // catalog doesn't load successfully within 15 seconds, so callers verify the result before
    // using it. An empty account skips the stored tokens and gives a signed-out session. A short
    // expiresInSeconds prepares a session whose token runs out soon.
    std::unique_ptr<World> makeWorld(const QString& account, qint64 expiresInSeconds = 3600) {
        auto world = std::make_unique<World>();
        if (!account.isEmpty()) {
            const auto tokens = m_service.obtainTokens(account);
            if (!tokens)
                return nullptr;
            // The stored expiry counts seconds from the reference date, not from the Unix epoch,
            // hence the subtraction. It is based on the manual clock because the session judges
            // the token by that clock; the system's time would give a lifetime that the test's
            // advances don't match.
            const double expiresAt =
                double(world->clock.now().toSecsSinceEpoch() + expiresInSeconds - StoredTokens::referenceDateOffset);
            world->store.item = QJsonDocument(QJsonObject{{QStringLiteral("accessToken"), tokens->accessToken},
                                                          {QStringLiteral("refreshToken"), tokens->refreshToken},
                                                          {QStringLiteral("expiresAt"), expiresAt}})
                                    .toJson(QJsonDocument::Compact);
        }
        // The store has to be filled by now, as bootstrap() is what reads the stored sign-in.
        world->session = std::make_unique<AuthSession>(world->store, m_browser, testNetwork(), world->clock);
        if (!TaskRunner::finish(world->session->bootstrap()))
            return nullptr;
        world->catalog = std::make_unique<CatalogStore>(SampleCatalog::apps(), testNetwork(), Clock::system());
        // The spy exists before the load starts, so the signal can't pass unnoticed. Its first
        // argument tells whether the load succeeded, and a finished but failed load also gives up
        // on the world.
        QSignalSpy loaded(world->catalog.get(), &CatalogStore::remoteLoadFinished);
        world->catalog->loadRemote();
        if (!loaded.wait(15000) || !loaded.first().first().toBool())
            return nullptr;
        world->jobs = std::make_unique<AppInstallJobs>(
            *world->session, InstallContext{installRoot(), Clock::system(), DiskSpace::system()});
        // This link lets a finished installation reach the buttons' titles: the catalog reloads
        // what is installed, and a button then says "Open" instead of "Install". Without it the
        // catalog would not be told by the jobs.
        QObject::connect(world->jobs.get(), &AppInstallJobs::installedAppsChanged, world->catalog.get(),
                         &CatalogStore::reloadAfterInstallation);
        world->environment.session = world->session.get();
        world->environment.catalog = world->catalog.get();
        world->environment.toast = &world->toast;
        world->environment.jobs = world->jobs.get();
        world->environment.launcher = &AppLauncher::system();
        world->environment.browser = &m_browser;
        // The buttons time their status texts on this clock, whereas the jobs, the catalog and the
        // toast were given the system clock. Advancing the manual clock therefore expires texts
        // without touching a running download.
        world->environment.clock = &world->clock;
        return world;
    }

    // Waits until the button's installation has ended; the statuses it showed meanwhile.
    static QStringList runToEnd(InstallButtonBackend& button) {
        // Collects the texts from the moment of the call, so one already showing appears only if
        // it is announced again. Repeats in a row are dropped: a statusChanged that leaves the
        // text as it was adds nothing to the list.
        QStringList statuses;
        const auto connection = QObject::connect(&button, &InstallButtonBackend::statusChanged, &button, [&] {
            if (statuses.isEmpty() || statuses.last() != button.status())
                statuses.append(button.status());
        });
        QElapsedTimer clock;
        clock.start();
        // qWait runs the event loop, without which the installation would make no headway. After
        // 120 seconds the loop gives up and returns normally, so a caller learns of a stuck
        // installation from its own checks on busy() or the status. A button that isn't busy
        // returns at once with an empty list.
        while (button.busy() && clock.elapsed() < 120000)
            QTest::qWait(5);
        // The lambda writes into the local list by reference, so the connection must not outlive
        // this function; the button does.
        QObject::disconnect(connection);
        return statuses;
    }

    // Counts the line ends in the launch log. A log that can't be opened, as before the first
    // launch, counts as zero.
    int launches() const {
        QFile log(launchLog());
        return log.open(QIODevice::ReadOnly) ? int(log.readAll().count('\n')) : 0;
    }

private Q_SLOTS:
    // Runs once, before the tests; a failed check here makes Qt Test skip them. The environment
    // variables have to be in place before the first world is built, and the install root named
    // here is the same folder makeWorld hands to the jobs.
    void initTestCase() {
        QVERIFY(m_root.isValid());
        QVERIFY2(m_service.start(), qPrintable(m_service.errorString()));
        qputenv("QUORVANE_INSTALL_ROOT", installRoot().toLocal8Bit());
        qputenv("QUORVANE_LAUNCH_LOG", launchLog().toLocal8Bit());
        m_service.applyClientEnvironment();
        // An archive large enough to be stopped while it downloads slowly.
        QVERIFY(m_service.addGeneratedApp(QStringLiteral("big-app"), QStringLiteral("Big App"), qint64{512} * 1024, 4));
    }

    // Qt Test calls this before each test function and again before each row of a data table, so a
    // row may leave a fault, a changed membership or an installed app behind.
    void init() {
        QVERIFY(m_service.clearFaults());
        // The demo accounts as the service starts them.
        QVERIFY(m_service.setMembership(
            QStringLiteral("free"),
            {{u"unlocked"_qs, QJsonArray{u"focus-flow"_qs, u"quiet-inbox"_qs, u"clean-slate"_qs}}}));
        // Only the fields the tests change are set back: "unlocked" for the free account and
        // "comingSoon" for the member. A test that changes another field needs its reset added
        // here.
        QVERIFY(m_service.setMembership(QStringLiteral("member"), {{u"comingSoon"_qs, QJsonArray{}}}));
        QDir(installRoot()).removeRecursively();
    }

    // ----- What the button shows

    void look_data() {
        // Each row streams its values in the order of these columns and with exactly these types;
        // a value of another type stops the run. The rows together fix which input wins: an
        // installed app shows "Open" or "Update" whatever the phase, a coming-soon entry disables
        // the button but doesn't replace those two titles, and busy replaces the title but not the
        // symbol.
        QTest::addColumn<Appearance>("appearance");
        QTest::addColumn<Kind>("phase");
        QTest::addColumn<std::optional<EntitlementCatalogItem>>("entry");
        QTest::addColumn<bool>("installed");
        QTest::addColumn<bool>("needsUpdate");
        QTest::addColumn<bool>("busy");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("symbol");
        QTest::addColumn<bool>("disabled");

        const auto shelf = Appearance::Shelf;
        const auto filled = Appearance::Filled;
        const QString get = QStringLiteral("arrow.down.circle.fill");
        const QString person = QStringLiteral("person.crop.circle");
        const QString clock = QStringLiteral("clock.fill");
        const QString open = QStringLiteral("arrow.up.forward.app.fill");
        const QString update = QStringLiteral("arrow.triangle.2.circlepath");
        QTest::newRow("signed out, shelf")
            << shelf << Kind::signedOut << none << false << false << false << u"Sign in"_qs << person << false;
        QTest::newRow("signed out, filled")
            << filled << Kind::signedOut << none << false << false << false << u"Sign in"_qs << person << false;
        // A stored sign-in not read yet: nothing that says "Sign in".
        QTest::newRow("loading") << shelf << Kind::loading << none << false << false << false << u"Install"_qs << get
                                 << false;
        QTest::newRow("loading, installed")
            << shelf << Kind::loading << none << true << false << false << u"Open"_qs << open << false;
        QTest::newRow("authenticating") << filled << Kind::authenticating << none << false << false << false
                                        << u"Sign in"_qs << person << false;
        QTest::newRow("signed out, installed")
            << shelf << Kind::signedOut << none << true << false << false << u"Open"_qs << open << false;
        QTest::newRow("signed out, outdated")
            << filled << Kind::signedOut << none << true << true << false << u"Update"_qs << update << false;
        QTest::newRow("signed in, no item, shelf")
            << shelf << Kind::signedIn << none << false << false << false << u"Install"_qs << get << false;
        QTest::newRow("signed in, no item, filled")
            << filled << Kind::signedIn << none << false << false << false << u"Install"_qs << get << false;
        QTest::newRow("locked item") << shelf << Kind::signedIn << locked << false << false << false << u"Join"_qs
                                     << u"lock.fill"_qs << false;
        QTest::newRow("locked item, filled")
            << filled << Kind::signedIn << locked << false << false << false << u"Join"_qs << u"lock.fill"_qs << false;
        QTest::newRow("locked item, installed")
            << shelf << Kind::signedIn << locked << true << false << false << u"Open"_qs << open << false;
        QTest::newRow("coming soon, shelf")
            << shelf << Kind::signedIn << soon << false << false << false << u"Coming soon"_qs << clock << true;
        QTest::newRow("coming soon, signed out")
            << filled << Kind::signedOut << soon << false << false << false << u"Coming soon"_qs << clock << true;
        // Here the title and the disabled flag come from different inputs: installed gives "Open",
        // while the entry's comingSoon alone turns the button off.
        QTest::newRow("coming soon over Open")
            << shelf << Kind::signedIn << soon << true << false << false << u"Open"_qs << open << true;
        QTest::newRow("coming soon over Update")
            << filled << Kind::signedIn << soon << true << true << false << u"Update"_qs << update << true;
        QTest::newRow("installed, current")
            << shelf << Kind::signedIn << unlocked << true << false << false << u"Open"_qs << open << false;
        QTest::newRow("installed, outdated")
            << shelf << Kind::signedIn << unlocked << true << true << false << u"Update"_qs << update << false;
        QTest::newRow("busy, not dimmed")
            << filled << Kind::signedIn << unlocked << false << false << true << u"…"_qs << get << true;
        QTest::newRow("busy update keeps its symbol")
            << shelf << Kind::signedIn << unlocked << true << true << true << u"…"_qs << update << true;
    }

    void look() {
        QFETCH(Appearance, appearance);
        QFETCH(Kind, phase);
        QFETCH(std::optional<EntitlementCatalogItem>, entry);
        QFETCH(bool, installed);
        QFETCH(bool, needsUpdate);
        QFETCH(bool, busy);
        // The inputs are filled by position: filled, a flag held at false, phase, entry,
        // installed, needsUpdate, busy. The eighth, which failedOffersRetry sets, is left at its
        // default.
        const Look look = InstallButtonDecision::look(
            {appearance == Appearance::Filled, false, phase, entry, installed, needsUpdate, busy});
        QTEST(look.title, "title");
        QTEST(look.symbol, "symbol");
        QTEST(look.disabled, "disabled");
        // The comingSoon flag follows the entry even when the title says "Open" or "Update".
        QCOMPARE(look.comingSoon, entry && entry->comingSoon);
        // Locked follows what is shown, not the entry. For "locked item, installed" the entry is
        // locked but the title is "Open", so the flag has to be false.
        QCOMPARE(look.locked, look.title == u"Join");
    }

    // A failed installation offers "Retry" until it is pressed; a locked app still says "Join".
    void failedOffersRetry() {
        // The last value marks an earlier failure; the three before it say not installed, no
        // update and not busy. It stays set when the item is swapped below, so "Join" proves that
        // the lock outranks the failure.
        InstallButtonDecision::Inputs inputs{false, false, Kind::signedIn, unlocked, false, false, false, true};
        QCOMPARE(InstallButtonDecision::look(inputs).title, u"Retry"_qs);
        QCOMPARE(InstallButtonDecision::click(inputs), Click::install);
        inputs.item = locked;
        QCOMPARE(InstallButtonDecision::look(inputs).title, u"Join"_qs);
    }

    void click_data() {
        QTest::addColumn<Kind>("phase");
        QTest::addColumn<std::optional<EntitlementCatalogItem>>("entry");
        QTest::addColumn<bool>("installed");
        QTest::addColumn<bool>("needsUpdate");
        QTest::addColumn<Click>("click");

        // An installed, current app opens in any phase tried here, even while the session is still
        // loading. An update needs an account: the same outdated app gives signInHint when signed
        // out and install when signed in. The plain signed-out click on an app that isn't
        // installed is followed through a real button in signedOutClickAsksForSignIn.
        QTest::newRow("installed opens, signed out") << Kind::signedOut << none << true << false << Click::open;
        QTest::newRow("installed opens, coming soon") << Kind::signedIn << soon << true << false << Click::open;
        QTest::newRow("outdated, signed out") << Kind::signedOut << none << true << true << Click::signInHint;
        QTest::newRow("outdated, signed in") << Kind::signedIn << unlocked << true << true << Click::install;
        QTest::newRow("coming soon") << Kind::signedOut << soon << false << false << Click::comingSoon;
        // While the stored sign-in is still being read it isn't known whether the person is signed
        // in, so the click does nothing rather than start a sign-in.
        QTest::newRow("loading") << Kind::loading << none << false << false << Click::nothing;
        QTest::newRow("loading, installed") << Kind::loading << none << true << false << Click::open;
        QTest::newRow("locked") << Kind::signedIn << locked << false << false << Click::join;
        QTest::newRow("no item: the service decides") << Kind::signedIn << none << false << false << Click::install;
    }

    void click() {
        QFETCH(Kind, phase);
        QFETCH(std::optional<EntitlementCatalogItem>, entry);
        QFETCH(bool, installed);
        QFETCH(bool, needsUpdate);
        // The first two flags are fixed at true and busy at false, so the rows vary only the
        // phase, the entry and the two installation flags. A busy button's click is covered by the
        // cancel test.
        QTEST(InstallButtonDecision::click({true, true, phase, entry, installed, needsUpdate, false}), "click");
    }

    void texts() {
        // The argument tells whether an update is waiting; it decides which button the person is
        // told to click after signing in.
        QCOMPARE(signInHint(false), QStringLiteral("Finish sign-in in the browser, then click Install"));
        QCOMPARE(signInHint(true), QStringLiteral("Finish sign-in in the browser, then click Update"));
    }

    // Orange for what keeps the app from the person or asks them to act, and for a broken
    // installation; the rest reads as plain status.
    void failureAttention_data() {
        using E = OAuthClientError;
        using I = AppInstallError;
        QTest::addColumn<AppInstallJob::Failure>("failure");
        QTest::addColumn<bool>("attention");
        // A failure holds either an installer error or an authentication error, and the rows cover
        // both. Among the HTTP statuses 401, 403 and 409 ask for attention because they concern
        // the person's access, while 500 is the server's trouble and stays plain.
        QTest::newRow("install failed") << AppInstallJob::Failure(I::installFailed(u"unzip: exit 1"_qs)) << true;
        QTest::newRow("coming soon") << AppInstallJob::Failure(I::comingSoon()) << true;
        QTest::newRow("no entitlement") << AppInstallJob::Failure(I::of(I::Kind::noEntitlement)) << true;
        QTest::newRow("not signed in") << AppInstallJob::Failure(I::of(I::Kind::notSignedIn)) << true;
        QTest::newRow("unauthorized") << AppInstallJob::Failure(I::of(I::Kind::unauthorized)) << true;
        QTest::newRow("invalid archive") << AppInstallJob::Failure(I::of(I::Kind::invalidArchive)) << false;
        QTest::newRow("missing URL") << AppInstallJob::Failure(I::of(I::Kind::missingDownloadURL)) << false;
        QTest::newRow("could not open") << AppInstallJob::Failure(I::launchFailed(u"no such file"_qs)) << false;
        QTest::newRow("401") << AppInstallJob::Failure(AuthError(E::httpStatus(401, {}))) << true;
        QTest::newRow("403") << AppInstallJob::Failure(AuthError(E::httpStatus(403, {}))) << true;
        QTest::newRow("409") << AppInstallJob::Failure(AuthError(E::httpStatus(409, {}))) << true;
        QTest::newRow("500") << AppInstallJob::Failure(AuthError(E::httpStatus(500, {}))) << false;
        QTest::newRow("denied") << AppInstallJob::Failure(AuthError(E::denied(u"no"_qs))) << false;
        QTest::newRow("no browser") << AppInstallJob::Failure(AuthError(E{E::Code::couldNotOpenBrowser, {}, 0, {}}))
                                    << true;
    }

    void failureAttention() {
        QFETCH(AppInstallJob::Failure, failure);
        QTEST(failureNeedsAttention(failure), "attention");
    }

    // ----- Clicks against the service

    void installsWithPhasesThenOpensAndClears() {
        auto world = makeWorld(QStringLiteral("member"));
        QVERIFY(world);
        InstallButtonBackend button(world->environment);
        button.setAppearance(Appearance::Filled);
        button.setSlug(QStringLiteral("focus-flow"));
        QCOMPARE(button.appName(), QStringLiteral("Focus Flow"));
        QCOMPARE(button.title(), QStringLiteral("Install"));

        // No event loop runs between this click and the checks after it, so busy, the first status
        // and the "…" title must be set by the click itself.
        button.click();
        QVERIFY(button.busy());
        QCOMPARE(button.status(), QStringLiteral("Checking entitlement…"));
        QCOMPARE(button.statusKind(), StatusKind::Progress);
        QCOMPARE(button.title(), QStringLiteral("…"));
        QVERIFY(!button.progressKnown());
        // A reader hears what is running and what the cancel control stops, with the app's name.
        QCOMPARE(button.accessibleName(), QStringLiteral("Installing Focus Flow"));
        QCOMPARE(button.cancelName(), QStringLiteral("Cancel installing Focus Flow"));
        // A button made for the same app meanwhile shows the installation running; a shelf one
        // cancels it.
        InstallButtonBackend rebuilt(world->environment);
        // No appearance is set on this one, and its name shows that a button starts out as a shelf
        // button: there the button itself cancels, so it is called "Cancel installing" where the
        // filled one says "Installing".
        rebuilt.setSlug(QStringLiteral("focus-flow"));
        QVERIFY(rebuilt.busy());
        QCOMPARE(rebuilt.accessibleName(), QStringLiteral("Cancel installing Focus Flow"));

        const QStringList statuses = runToEnd(button);
        const QStringList phases{QStringLiteral("Downloading…"), QStringLiteral("Unpacking…"),
                                 QStringLiteral("Installing…"), QStringLiteral("Finishing…"),
                                 QStringLiteral("Ready — click Open")};
        // Only the last five texts are compared, because others may come before them. With six
        // collected, mid(1) drops the first and keeps the five phases.
        QCOMPARE(statuses.mid(statuses.size() - phases.size()), phases);
        QVERIFY(!button.progressKnown());
        QVERIFY(!rebuilt.busy());
        // The second button was never clicked, yet it ends with the same text: the installation's
        // status belongs to the app, not to the button that started it.
        QCOMPARE(rebuilt.status(), QStringLiteral("Ready — click Open"));
        QVERIFY(world->catalog->installedNames().contains(QStringLiteral("Focus Flow")));
        QVERIFY(world->catalog->isMonitoringInstalledApps());
        QCOMPARE(button.title(), QStringLiteral("Open"));
        QCOMPARE(button.symbol(), QStringLiteral("arrow.up.forward.app.fill"));

        // "Opened" a moment later: the clearing task started by "Ready — click Open" removes it.
        world->clock.advance(1s);
        const int before = launches();
        button.click();
        QCOMPARE(button.status(), QStringLiteral("Opened"));
        QCOMPARE(button.statusKind(), StatusKind::Done);
        QVERIFY(!button.busy());
        // The launched app writes its log line in its own time, so the count is polled, unlike the
        // status, which changes within the click.
        QTRY_COMPARE(launches(), before + 1);
        world->clock.advance(1999ms);
        QCOMPARE(button.status(), QStringLiteral("Opened"));
        // Opening is an act of one button, so the other keeps the installation's text.
        QCOMPARE(rebuilt.status(), QStringLiteral("Ready — click Open"));
        world->clock.advance(1ms);
        QCOMPARE(button.status(), QString());
        QCOMPARE(rebuilt.status(), QString());
        // The task "Opened" started itself finds nothing left to clear.
        QCOMPARE(world->clock.runningTimers(), 1);
        world->clock.advance(1s);
        QCOMPARE(button.status(), QString());
        QCOMPARE(world->clock.runningTimers(), 0);
    }

    // A shelf row reused for another app (a key typed in the search) keeps its button: the button
    // then speaks for the other app, and the first app's installation and texts stay with that app.
    void aButtonGivenAnotherAppLeavesTheInstallationBehind() {
        auto world = makeWorld(QStringLiteral("member"));
        QVERIFY(world);
        InstallButtonBackend button(world->environment);
        button.setSlug(QStringLiteral("focus-flow"));
        button.click();
        QVERIFY(button.busy());

        InstallButtonBackend reused(world->environment);
        reused.setSlug(QStringLiteral("focus-flow"));
        QVERIFY(reused.busy());
        // Moving to another slug must drop all that the button showed for the first app: busy,
        // status and progress. Moving back below shows the installation again, so its state is
        // looked up by app and isn't lost with the switch.
        reused.setSlug(QStringLiteral("timebox"));
        QVERIFY(!reused.busy());
        QCOMPARE(reused.status(), QString());
        QVERIFY(!reused.progressKnown());
        QCOMPARE(reused.appName(), QStringLiteral("Timebox"));
        reused.setSlug(QStringLiteral("focus-flow"));
        QVERIFY(reused.busy());
        // The button has to stand on the other app when the installation ends; only then do the
        // empty status and the idle state at the end prove that nothing leaks across.
        reused.setSlug(QStringLiteral("timebox"));

        runToEnd(button);
        QCOMPARE(button.status(), QStringLiteral("Ready — click Open"));
        QCOMPARE(button.statusKind(), StatusKind::Done);
        QCOMPARE(reused.status(), QString());
        QVERIFY(!reused.busy());
    }

    void updatesAfterAVersionBump() {
        auto world = makeWorld(QStringLiteral("member"));
        QVERIFY(world);
        InstallButtonBackend button(world->environment);
        button.setSlug(QStringLiteral("timebox"));
        button.click();
        runToEnd(button);
        QCOMPARE(button.title(), QStringLiteral("Open"));

        // An empty string means that the service didn't raise the version. The catalog knows
        // nothing of the new version until the loadRemote() below, so the title changes only after
        // that.
        QVERIFY(!m_service.bumpVersion(QStringLiteral("timebox")).isEmpty());
        QSignalSpy loaded(world->catalog.get(), &CatalogStore::remoteLoadFinished);
        world->catalog->loadRemote();
        QVERIFY(loaded.wait(15000));
        QCOMPARE(button.title(), QStringLiteral("Update"));
        QVERIFY(button.needsUpdate());
        button.click();
        runToEnd(button);
        // An update ends with its own text instead of "Ready — click Open", and it too is cleared
        // after three seconds on the manual clock.
        QCOMPARE(button.status(), QStringLiteral("Updated"));
        QCOMPARE(button.title(), QStringLiteral("Open"));
        QVERIFY(world->catalog->appsNeedingUpdate().isEmpty());
        world->clock.advance(3s);
        QCOMPARE(button.status(), QString());
    }

    // "Update All": one app after another, each on its own row's button, the outcome in a toast.
    void updateAllRunsEachAppOnItsButton_data() {
        QTest::addColumn<bool>("secondLocked");
        QTest::newRow("both updated") << false;
        QTest::newRow("the second no longer unlocked") << true;
    }

    void updateAllRunsEachAppOnItsButton() {
        QFETCH(bool, secondLocked);
        auto world = makeWorld(QStringLiteral("free"));
        QVERIFY(world);
        std::vector<std::unique_ptr<InstallButtonBackend>> buttons;
        // Installs both apps one after the other and raises each one's version on the service, so
        // that a single catalog load afterwards finds two updates.
        for (const QString& slug : {u"focus-flow"_qs, u"quiet-inbox"_qs}) {
            auto& button = buttons.emplace_back(std::make_unique<InstallButtonBackend>(world->environment));
            button->setSlug(slug);
            button->click();
            runToEnd(*button);
            QCOMPARE(button->title(), QStringLiteral("Open"));
            QVERIFY(!m_service.bumpVersion(slug).isEmpty());
        }
        QSignalSpy loaded(world->catalog.get(), &CatalogStore::remoteLoadFinished);
        world->catalog->loadRemote();
        QVERIFY(loaded.wait(15000));
        UpdatesListModel updates(*world->catalog, Clock::system(), installRoot());
        UpdateAllAction updateAll(updates);
        updateAll.setEnvironment(&world->environment);
        QCOMPARE(updates.count(), 2);
        QVERIFY(updateAll.offered());
        // The expected order is read from the model, not from the list of slugs above, since
        // Update All works through the model's rows.
        const QString first = updates.apps().at(0).id;
        const QString second = updates.apps().at(1).id;
        const QString secondName = updates.apps().at(1).name;
        // Leaves only the first app unlocked on the service. The session read its entries earlier,
        // so the refusal of the second comes from the service during the run.
        if (secondLocked)
            QVERIFY(m_service.setMembership(QStringLiteral("free"), {{u"unlocked"_qs, QJsonArray{first}}}));

        // The order in which the buttons showed an installation.
        QStringList shown;
        for (const auto& button : buttons) {
            connect(button.get(), &InstallButtonBackend::lookChanged, this, [&shown, button = button.get()] {
                // lookChanged can fire many times during one installation; the contains() check
                // records an app only the first time its button turns busy.
                if (button->busy() && !shown.contains(button->slug()))
                    shown.append(button->slug());
            });
        }
        QSignalSpy finished(&updateAll, &UpdateAllAction::finished);
        updateAll.start();
        QVERIFY(updateAll.running());
        updateAll.start(); // a second click while it runs starts nothing more
        QVERIFY(finished.wait(120000));
        QCOMPARE(shown, (QStringList{first, second}));
        const QString summary = secondLocked ? QStringLiteral("Updated 1 of 2 apps. Not updated: %1.").arg(secondName)
                                             : QStringLiteral("Updated 2 apps.");
        QCOMPARE(finished.first().first().toString(), summary);
        QCOMPARE(world->toast.message().value_or(QString()), summary);
        QVERIFY(!updateAll.running());
        // A refused app stays in the list as an update, so one of two remains. Update All is
        // offered for two updates but not for one or none, hence the same check below for both
        // rows.
        QCOMPARE(updates.count(), secondLocked ? 1 : 0);
        QVERIFY(!updateAll.offered());
        for (const auto& button : buttons)
            QVERIFY(!button->busy());
    }

    void lockedItemLeadsToJoiningAndStartsNothing_data() {
        QTest::addColumn<Appearance>("appearance");
        QTest::newRow("shelf") << Appearance::Shelf;
        QTest::newRow("filled") << Appearance::Filled;
    }

    // An app the membership does not include says so and leads to the membership page.
    void lockedItemLeadsToJoiningAndStartsNothing() {
        QFETCH(Appearance, appearance);
        auto world = makeWorld(QStringLiteral("free"));
        QVERIFY(world);
        // The item has to exist and be locked. With no item at all the button would say "Install"
        // and the click would go to the service.
        QVERIFY(world->session->catalogItem(QStringLiteral("pixel-forge")));
        QVERIFY(!world->session->catalogItem(QStringLiteral("pixel-forge"))->unlocked);
        InstallButtonBackend button(world->environment);
        button.setAppearance(appearance);
        button.setSlug(QStringLiteral("pixel-forge"));
        QCOMPARE(button.title(), QStringLiteral("Join"));
        QVERIFY(button.locked());
        QCOMPARE(button.accessibleName(), QStringLiteral("Join Pixel Forge, locked"));
        m_browser.opened.clear();
        button.click();
        QVERIFY(!button.busy());
        // The job list is asked as well as the button, so an installation started without the
        // button showing it would be noticed.
        QVERIFY(!world->jobs->running(QStringLiteral("pixel-forge")));
        QCOMPARE(m_browser.opened.size(), 1);
        QCOMPARE(m_browser.opened.first().path(), QStringLiteral("/pricing"));
        QVERIFY(!world->toast.message());
    }

    // The service decides when the session's item says otherwise.
    void serviceRefusalsEndOnTheButton_data() {
        QTest::addColumn<QString>("account");
        QTest::addColumn<QJsonObject>("membership");
        QTest::addColumn<QString>("fault");
        QTest::addColumn<QJsonObject>("faultParams");
        QTest::addColumn<qint64>("expiresIn");
        QTest::addColumn<QString>("status");
        QTest::addColumn<bool>("toast");
        QTest::addColumn<bool>("orange");

        const QString membership = QStringLiteral("Purchase a subscription to download apps.");
        // The status column may be empty, in which case the test only demands some text, or checks
        // it by the fault's name. An expiry of 61 seconds marks the rows where the click must
        // first refresh the token, so that the token-error fault answers; with 3600 the token is
        // still good and the download or the archive fails instead.
        QTest::newRow("403 from the download") << u"free"_qs << QJsonObject{{u"unlocked"_qs, QJsonArray{}}} << QString()
                                               << QJsonObject{} << qint64(3600) << membership << true << true;
        QTest::newRow("409 with a message")
            << u"member"_qs << QJsonObject{{u"comingSoon"_qs, QJsonArray{u"focus-flow"_qs}}} << QString()
            << QJsonObject{} << qint64(3600) << u"Focus Flow is coming soon."_qs << false << true;
        QTest::newRow("409 refresh without message")
            << u"member"_qs << QJsonObject{} << u"token-error"_qs << QJsonObject{{u"status"_qs, 409}} << qint64(61)
            << u"This app is coming soon."_qs << false << true;
        QTest::newRow("401 refresh refused")
            << u"member"_qs << QJsonObject{} << u"token-error"_qs << QJsonObject{{u"status"_qs, 401}} << qint64(61)
            << u"Session expired. Sign in again."_qs << false << true;
        QTest::newRow("install failure") << u"member"_qs << QJsonObject{} << u"archive-dotdot"_qs << QJsonObject{}
                                         << qint64(3600) << QString() << false << true;
    }

    void serviceRefusalsEndOnTheButton() {
        QFETCH(QString, account);
        QFETCH(QJsonObject, membership);
        QFETCH(QString, fault);
        QFETCH(QJsonObject, faultParams);
        QFETCH(qint64, expiresIn);
        QFETCH(QString, status);
        QFETCH(bool, toast);
        QFETCH(bool, orange);
        auto world = makeWorld(account, expiresIn);
        QVERIFY(world);
        // The membership and the fault are changed only after makeWorld, so sign-in and the
        // catalog load go through undisturbed. The button still sees the app as unlocked and
        // starts the job, which then meets the refusal.
        if (!membership.isEmpty())
            QVERIFY(m_service.setMembership(account, membership));
        if (!fault.isEmpty())
            QVERIFY(m_service.setFault(fault, faultParams));
        // A token that the click finds inside the refresh margin.
        if (expiresIn < 3600)
            world->clock.advance(1100ms);
        // The session read its items before the change; focus-flow is unlocked for both accounts.
        InstallButtonBackend button(world->environment);
        button.setAppearance(Appearance::Filled);
        button.setSlug(QStringLiteral("focus-flow"));
        button.click();
        QVERIFY(button.busy());
        runToEnd(button);
        QVERIFY(!button.busy());
        QVERIFY(!button.progressKnown());
        QVERIFY(!button.installed());
        QVERIFY(!button.status().isEmpty());
        if (!status.isEmpty())
            QCOMPARE(button.status(), status);
        if (fault == QStringLiteral("archive-dotdot")) {
            // In the member's words, and "Retry" until it is pressed.
            QCOMPARE(button.status(),
                     QStringLiteral("Focus Flow wasn’t installed: the archive holds files outside the app."));
            QCOMPARE(button.title(), QStringLiteral("Retry"));
        }
        // A refused download reads the membership again before its toast shows.
        QTRY_COMPARE(world->toast.message().has_value(), toast);
        QCOMPARE(button.statusKind() == StatusKind::Attention, orange);
        // No clearing task is running, so a failure's text stays on the button, unlike "Opened" or
        // "Installation cancelled", which go after three seconds.
        QCOMPARE(world->clock.runningTimers(), 0);
    }

    void signedOutClickAsksForSignIn() {
        auto world = makeWorld({});
        QVERIFY(world);
        QCOMPARE(world->session->phaseKind(), Kind::signedOut);
        InstallButtonBackend button(world->environment);
        button.setAppearance(Appearance::Filled);
        button.setSlug(QStringLiteral("focus-flow"));
        QCOMPARE(button.title(), QStringLiteral("Sign in"));
        m_browser.opened.clear();
        // The hint and the authenticating phase are there as soon as the click returns; the
        // browser is opened a little later, so its record is polled.
        button.click();
        QCOMPARE(button.status(), QStringLiteral("Finish sign-in in the browser, then click Install"));
        QCOMPARE(button.statusKind(), StatusKind::Hint);
        QCOMPARE(world->session->phaseKind(), Kind::authenticating);
        QTRY_COMPARE(m_browser.opened.size(), 1);
        // Ends the sign-in that nobody will finish, so it isn't still waiting when the world is
        // destroyed.
        world->session->cancelSignIn();
    }

    void cancelEndsWithTheStatusAndKeepsNothing_data() {
        QTest::addColumn<Appearance>("appearance");
        QTest::newRow("filled: its cancel control") << Appearance::Filled;
        QTest::newRow("shelf: a second click") << Appearance::Shelf;
    }

    void cancelEndsWithTheStatusAndKeepsNothing() {
        QFETCH(Appearance, appearance);
        auto world = makeWorld(QStringLiteral("member"));
        QVERIFY(world);
        // Slows the download enough for the cancellation to land in the middle of it. init() lifts
        // the fault before the next row.
        QVERIFY(m_service.setFault(QStringLiteral("download-throttle"), {{u"bytesPerSecond"_qs, 32768}}));
        InstallButtonBackend button(world->environment);
        button.setAppearance(appearance);
        button.setSlug(QStringLiteral("big-app"));
        QCOMPARE(button.appName(), QStringLiteral("Big App"));
        button.click();
        // Cancelling waits for real progress, so the test covers a download under way and not just
        // the entitlement check. The check after it, below one half, makes sure that there was
        // still plenty left to stop.
        QTRY_VERIFY_WITH_TIMEOUT(button.progressKnown() && button.progress() > 0, 30000);
        QVERIFY(button.progress() < 0.5);
        if (appearance == Appearance::Shelf)
            button.click();
        else
            button.cancel();
        runToEnd(button);
        QCOMPARE(button.status(), QStringLiteral("Installation cancelled"));
        QCOMPARE(button.statusKind(), StatusKind::Done);
        QVERIFY(!button.installed());
        // Asks the installer too, since the button's own state could say "not installed" while
        // files had been left in the install folder.
        QVERIFY(!AppInstaller::isInstalled(QStringLiteral("Big App")));
        QCOMPARE(button.title(), QStringLiteral("Install"));
        // The text lasts exactly three seconds: still there at 2.999 s, gone at 3 s.
        world->clock.advance(2999ms);
        QCOMPARE(button.status(), QStringLiteral("Installation cancelled"));
        world->clock.advance(1ms);
        QCOMPARE(button.status(), QString());
    }
};

// Runs the tests in a QCoreApplication, which needs no display but still provides the event loop
// that the waits rely on. The .moc include follows because the Q_OBJECT class is defined in this
// source file rather than in a header.
QTEST_GUILESS_MAIN(TestInstallButton)
#include "tst_installbutton.moc"
