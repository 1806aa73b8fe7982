#include "AppDelegate.h"
#include "DesktopServices.h"
#include "ServiceProcess.h"
#include "TestEnvironment.h"
#include "catalog/ShelfService.h"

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
    static void loadShelf(AppDelegate& delegate) {
        QSignalSpy finished(delegate.catalog(), &CatalogStore::remoteLoadFinished);
        delegate.catalog()->loadRemote();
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
        AppDelegate delegate(desktop.services());
        AuthSession* session = delegate.session();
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
        AppDelegate delegate(desktop.services());
        QSignalSpy fronted(&delegate, &AppDelegate::activateWindowRequested);
        delegate.openURLs({});
        QCOMPARE(fronted.size(), 1);
        QCOMPARE(delegate.session()->phaseKind(), AuthSession::PhaseKind::loading);
    }

    // tidewater is a sample app, there until the service's shelf replaces the samples; focus-flow is
    // only on the service's shelf.
    void appLinks_data() {
        QTest::addColumn<QString>("link");
        QTest::addColumn<bool>("shelfLoadedFirst"); // or the link arrives before the start-up's load
        QTest::addColumn<QString>("page");          // the page asked for; empty for none
        QTest::addColumn<bool>("notOnShelf");       // the explore screen and the toast
        const auto row = [](const char* name, const char* link, bool loadedFirst, const char* page, bool notOnShelf) {
            QTest::newRow(name) << QString::fromUtf8(link) << loadedFirst << QString::fromUtf8(page) << notOnShelf;
        };
        row("app on the shelf shown", "quorvane://app/tidewater", false, "tidewater", false);
        row("app on the loaded shelf", "quorvane://app/focus-flow", true, "focus-flow", false);
        row("trailing slash, capitals in scheme and host", "QUORVANE://App/tidewater/", false, "tidewater", false);
        row("escaped slug", "quorvane://app/tide%77ater", false, "tidewater", false);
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
        AppDelegate delegate(desktop.services());
        QSignalSpy pages(&delegate, &AppDelegate::appPageRequested);
        QSignalSpy explore(&delegate, &AppDelegate::exploreRequested);
        QSignalSpy fronted(&delegate, &AppDelegate::activateWindowRequested);
        const QStringList installedBefore = delegate.catalog()->installedNameList();
        if (shelfLoadedFirst)
            loadShelf(delegate);

        delegate.openURLs({QUrl(link)});
        QTRY_COMPARE(fronted.size(), 1);
        if (!shelfLoadedFirst) {
            // Nothing is decided about an app the shown shelf lacks before the shelf has loaded.
            QCOMPARE(explore.size(), 0);
            QVERIFY(!delegate.toast()->message());
            loadShelf(delegate);
        }
        // An unknown slug after a load asks for the shelf once more before it says so.
        QTRY_VERIFY(!delegate.catalog()->isLoadingRemote());

        QCOMPARE(pages.size(), page.isEmpty() ? 0 : 1);
        if (!page.isEmpty())
            QCOMPARE(pages.first().first().toString(), page);
        QCOMPARE(explore.size(), notOnShelf ? 1 : 0);
        QCOMPARE(delegate.toast()->message(),
                 notOnShelf ? std::optional<QString>(QStringLiteral("This app isn't on the shelf.")) : std::nullopt);
        // Only navigation: no sign-in touched, nothing installed or removed.
        QCOMPARE(delegate.session()->phaseKind(), AuthSession::PhaseKind::loading);
        QCOMPARE(delegate.catalog()->installedNameList(), installedBefore);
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
        AppDelegate delegate(desktop.services());
        QSignalSpy updates(&delegate, &AppDelegate::updatesRequested);
        QSignalSpy fronted(&delegate, &AppDelegate::activateWindowRequested);
        delegate.openURLs({QUrl(link)});
        QTRY_COMPARE(fronted.size(), 1);
        QCOMPARE(updates.size(), opens ? 1 : 0);
        QCOMPARE(delegate.session()->phaseKind(), AuthSession::PhaseKind::loading);
    }

    // Of links that wait for the shelf, the latest decides, and a known app's link at once.
    void latestLinkWins() {
        DesktopServices desktop;
        AppDelegate delegate(desktop.services());
        QSignalSpy pages(&delegate, &AppDelegate::appPageRequested);
        QSignalSpy explore(&delegate, &AppDelegate::exploreRequested);
        delegate.openURLs(
            {QUrl(QStringLiteral("quorvane://app/no-such-app")), QUrl(QStringLiteral("quorvane://app/focus-flow"))});
        QCOMPARE(pages.size() + explore.size(), 0);
        delegate.openURLs({QUrl(QStringLiteral("quorvane://app/tidewater"))});
        QCOMPARE(pages.size(), 1);
        loadShelf(delegate);
        QCOMPARE(pages.size(), 1);
        QCOMPARE(pages.first().first().toString(), QStringLiteral("tidewater"));
        QCOMPARE(explore.size(), 0);
        QVERIFY(!delegate.toast()->message());
    }

    // Links to one unknown app, again and again as a page could send them: the first asks for the
    // shelf once more, the others are answered from that answer.
    void repeatedLinksToAnUnknownAppCostOneLoad() {
        DesktopServices desktop;
        AppDelegate delegate(desktop.services());
        loadShelf(delegate);
        QSignalSpy loads(delegate.catalog(), &CatalogStore::remoteLoadFinished);
        QSignalSpy explore(&delegate, &AppDelegate::exploreRequested);
        for (int i = 0; i < 20; ++i) {
            delegate.openURLs({QUrl(QStringLiteral("quorvane://app/no-such-app"))});
            QTRY_COMPARE(explore.size(), i + 1);
            QVERIFY(!delegate.catalog()->isLoadingRemote());
        }
        QCOMPARE(loads.size(), 1);
        QCOMPARE(delegate.toast()->message(), std::optional<QString>(QStringLiteral("This app isn't on the shelf.")));
        // Another unknown app asks once for itself.
        delegate.openURLs({QUrl(QStringLiteral("quorvane://app/another-unknown-app"))});
        QTRY_COMPARE(explore.size(), 21);
        QTRY_VERIFY(!delegate.catalog()->isLoadingRemote());
        QCOMPARE(loads.size(), 2);
    }
};

QTEST_MAIN(TestAppDelegateURLs)
#include "tst_appdelegateurls.moc"
