#include "DesktopServices.h"
#include "ServiceProcess.h"
#include "TestEnvironment.h"
#include "auth/AuthSession.h"
#include "catalog/CatalogStore.h"
#include "catalog/ShelfService.h"
#include "notifications/ToastCenter.h"
#include "window/AppDelegate.h"

#include <QSettings>
#include <QSignalSpy>
#include <QTest>

// URLs opened with the application go to the session, one after another, and then the window is
// brought forward; links to an app's page only navigate.
class TestAppDelegateURLs : public QObject {
    Q_OBJECT

    std::unique_ptr<TestEnvironment> m_environment;
    ServiceProcess m_service;

    // A remote shelf load of the delegate's catalog, to its end.
    static void loadShelf(Composition& objects) {
        QSignalSpy finished(&objects.catalog(), &CatalogStore::remoteLoadFinished);
        objects.catalog().loadRemote();
        QVERIFY(finished.wait(20000));
        QCOMPARE(finished.first().first().toBool(), true);
    }

private Q_SLOTS:
    void initTestCase() {
        m_environment = std::make_unique<TestEnvironment>();
        QVERIFY2(m_service.start(), qPrintable(m_service.errorString()));
        m_service.applyClientEnvironment();
    }

    // Each delegate starts from the sample apps, as on a first start: no shelf cached.
    void init() { QSettings().remove(ShelfService::cacheKey()); }

    void redirectsReachTheSession() {
        DesktopServices desktop;
        Composition objects(desktop.services(), Composition::StartShelf::none);
        AppDelegate delegate(objects);
        AuthSession* session = &objects.session();
        QSignalSpy fronted(&delegate, &AppDelegate::activateWindowRequested);
        QSignalSpy phases(session, &AuthSession::phaseChanged);
        delegate.openURLs({QUrl(QStringLiteral("https://example.com/")),
                           QUrl(QStringLiteral("quorvane://auth/callback?code=1&state=x"))});
        QTRY_COMPARE(fronted.size(), 1);
        // The redirect belonged to no attempt of this process: it ends quietly and leaves the
        // start-up check, which has not run here, to decide the phase.
        QCOMPARE(phases.size(), 0);
        QCOMPARE(session->phaseKind(), AuthSession::PhaseKind::loading);
        QVERIFY(!session->errorMessage());
    }

    void noURLsOnlyFrontsTheWindow() {
        DesktopServices desktop;
        Composition objects(desktop.services(), Composition::StartShelf::none);
        AppDelegate delegate(objects);
        QSignalSpy fronted(&delegate, &AppDelegate::activateWindowRequested);
        delegate.openURLs({});
        QCOMPARE(fronted.size(), 1);
        QCOMPARE(objects.session().phaseKind(), AuthSession::PhaseKind::loading);
    }

    // tidewater is a sample app, never on the window's shelf; focus-flow is on the service's shelf,
    // which the window has only once it has loaded.
    void appLinks_data() {
        QTest::addColumn<QString>("link");
        QTest::addColumn<bool>("shelfLoadedFirst"); // or the link arrives before the start-up's load
        QTest::addColumn<QString>("page");          // the page asked for; empty for none
        QTest::addColumn<bool>("notOnShelf");       // the explore screen and the toast
        const auto row = [](const char* name, const char* link, bool loadedFirst, const char* page, bool notOnShelf) {
            QTest::newRow(name) << QString::fromUtf8(link) << loadedFirst << QString::fromUtf8(page) << notOnShelf;
        };
        row("sample app, link before the load", "quorvane://app/tidewater", false, "", true);
        row("app on the loaded shelf", "quorvane://app/focus-flow", true, "focus-flow", false);
        row("trailing slash, capitals in scheme and host", "QUORVANE://App/focus-flow/", false, "focus-flow", false);
        row("escaped slug", "quorvane://app/focus-fl%6Fw", false, "focus-flow", false);
        row("query and fragment only navigate", "quorvane://app/focus-flow?action=install&open=1#remove", true,
            "focus-flow", false);
        row("app the shelf brings, link before the load", "quorvane://app/focus-flow", false, "focus-flow", false);
        row("unknown, link before the load", "quorvane://app/no-such-app", false, "", true);
        row("unknown, link after the load", "quorvane://app/no-such-app", true, "", true);
        row("sample app gone from the loaded shelf", "quorvane://app/tidewater", true, "", true);
        row("slugs are exact", "quorvane://app/Focus-Flow", true, "", true);
        row("escaped slash stays in the slug", "quorvane://app/focus-flow%2Finstall", true, "", true);
        row("a page link is no sign-in redirect", "quorvane://app/callback?code=1&state=x", true, "", true);
        row("no slug", "quorvane://app", true, "", false);
        row("empty slug", "quorvane://app/", true, "", false);
        row("extra path parts", "quorvane://app/focus-flow/install", true, "", false);
        row("empty path part", "quorvane://app//focus-flow", true, "", false);
        row("user and port", "quorvane://someone@app:8080/focus-flow", true, "", false);
        row("other host", "quorvane://apps/focus-flow", true, "", false);
    }

    void appLinks() {
        QFETCH(QString, link);
        QFETCH(bool, shelfLoadedFirst);
        QFETCH(QString, page);
        QFETCH(bool, notOnShelf);
        DesktopServices desktop;
        Composition objects(desktop.services(), Composition::StartShelf::none);
        AppDelegate delegate(objects);
        QSignalSpy pages(&delegate, &AppDelegate::appPageRequested);
        QSignalSpy explore(&delegate, &AppDelegate::exploreRequested);
        QSignalSpy fronted(&delegate, &AppDelegate::activateWindowRequested);
        const QStringList installedBefore = objects.catalog().installedNameList();
        if (shelfLoadedFirst)
            loadShelf(objects);

        delegate.openURLs({QUrl(link)});
        QTRY_COMPARE(fronted.size(), 1);
        if (!shelfLoadedFirst) {
            // Nothing is decided about an app the shown shelf lacks before the shelf has loaded.
            QCOMPARE(explore.size(), 0);
            QVERIFY(!objects.toast().message());
            loadShelf(objects);
        }
        // An unknown slug after a load asks for the shelf once more before it says so.
        QTRY_VERIFY(!objects.catalog().isLoadingRemote());

        QCOMPARE(pages.size(), page.isEmpty() ? 0 : 1);
        if (!page.isEmpty())
            QCOMPARE(pages.first().first().toString(), page);
        QCOMPARE(explore.size(), notOnShelf ? 1 : 0);
        QCOMPARE(objects.toast().message(),
                 notOnShelf ? std::optional<QString>(QStringLiteral("This app isn't on the shelf.")) : std::nullopt);
        // Only navigation: no sign-in touched, nothing installed or removed.
        QCOMPARE(objects.session().phaseKind(), AuthSession::PhaseKind::loading);
        QCOMPARE(objects.catalog().installedNameList(), installedBefore);
    }

    // An update run's notification opens the updates screen; a link that only looks like it does not.
    void updatesLink_data() {
        QTest::addColumn<QString>("link");
        QTest::addColumn<bool>("opens");
        QTest::newRow("updates") << QStringLiteral("quorvane://updates") << true;
        QTest::newRow("trailing slash, capitals") << QStringLiteral("QUORVANE://Updates/") << true;
        QTest::newRow("a path") << QStringLiteral("quorvane://updates/focus-flow") << false;
        QTest::newRow("user and port") << QStringLiteral("quorvane://someone@updates:80") << false;
    }

    void updatesLink() {
        QFETCH(QString, link);
        QFETCH(bool, opens);
        DesktopServices desktop;
        Composition objects(desktop.services(), Composition::StartShelf::none);
        AppDelegate delegate(objects);
        QSignalSpy updates(&delegate, &AppDelegate::updatesRequested);
        QSignalSpy fronted(&delegate, &AppDelegate::activateWindowRequested);
        delegate.openURLs({QUrl(link)});
        QTRY_COMPARE(fronted.size(), 1);
        QCOMPARE(updates.size(), opens ? 1 : 0);
        QCOMPARE(objects.session().phaseKind(), AuthSession::PhaseKind::loading);
    }

    // Of links that wait for the shelf, the latest decides, and a known app's link at once.
    void latestLinkWins() {
        DesktopServices desktop;
        Composition objects(desktop.services(), Composition::StartShelf::none);
        AppDelegate delegate(objects);
        QSignalSpy pages(&delegate, &AppDelegate::appPageRequested);
        QSignalSpy explore(&delegate, &AppDelegate::exploreRequested);
        delegate.openURLs(
            {QUrl(QStringLiteral("quorvane://app/no-such-app")), QUrl(QStringLiteral("quorvane://app/focus-flow"))});
        QCOMPARE(pages.size() + explore.size(), 0);
        loadShelf(objects);
        QCOMPARE(pages.size(), 1);
        QCOMPARE(pages.first().first().toString(), QStringLiteral("focus-flow"));
        QCOMPARE(explore.size(), 0);
        QVERIFY(!objects.toast().message());
        // Once the shelf is there, a link to one of its apps is taken at once.
        delegate.openURLs({QUrl(QStringLiteral("quorvane://app/vault-keeper"))});
        QCOMPARE(pages.size(), 2);
        QCOMPARE(pages.last().first().toString(), QStringLiteral("vault-keeper"));
    }

    // Links to one unknown app, again and again as a page could send them: the first asks for the
    // shelf once more, the others are answered from that answer.
    void repeatedLinksToAnUnknownAppCostOneLoad() {
        DesktopServices desktop;
        Composition objects(desktop.services(), Composition::StartShelf::none);
        AppDelegate delegate(objects);
        loadShelf(objects);
        QSignalSpy loads(&objects.catalog(), &CatalogStore::remoteLoadFinished);
        QSignalSpy explore(&delegate, &AppDelegate::exploreRequested);
        for (int i = 0; i < 20; ++i) {
            delegate.openURLs({QUrl(QStringLiteral("quorvane://app/no-such-app"))});
            QTRY_COMPARE(explore.size(), i + 1);
            QVERIFY(!objects.catalog().isLoadingRemote());
        }
        QCOMPARE(loads.size(), 1);
        QCOMPARE(objects.toast().message(), std::optional<QString>(QStringLiteral("This app isn't on the shelf.")));
        // Another unknown app asks once for itself.
        delegate.openURLs({QUrl(QStringLiteral("quorvane://app/another-unknown-app"))});
        QTRY_COMPARE(explore.size(), 21);
        QTRY_VERIFY(!objects.catalog().isLoadingRemote());
        QCOMPARE(loads.size(), 2);
    }
};

QTEST_MAIN(TestAppDelegateURLs)
#include "tst_appdelegateurls.moc"
