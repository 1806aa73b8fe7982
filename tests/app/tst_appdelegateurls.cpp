#include "AppDelegate.h"
#include "DesktopServices.h"

#include <QSignalSpy>
#include <QTest>

// URLs opened with the application go to the session, one after another, and then the window is
// brought forward.
class TestAppDelegateURLs : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { qputenv("QUORVANE_API_BASE_URL", "http://127.0.0.1:9"); }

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
};

QTEST_MAIN(TestAppDelegateURLs)
#include "tst_appdelegateurls.moc"
