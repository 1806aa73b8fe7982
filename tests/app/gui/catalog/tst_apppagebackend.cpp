/*
 * Tests AppPageBackend, the data behind one app's page, against a real CatalogStore and real
 * bundles in a temporary install folder. A test builds the store from the sample apps below,
 * attaches it and an app id to the page, and reads the page's properties back. Installing is
 * imitated by writing a bundle and, where the store already exists, calling reloadInstalled().
 * Links go to recording fakes, so no browser or file manager opens.
 */
#include "../../../core/install/BundleFixture.h"
#include "RecordingUrlOpener.h"
#include "TestEnvironment.h"
#include "TestNetwork.h"

#include "catalog/CatalogStore.h"
#include "gui/catalog/AppPageBackend.h"
#include "platform/FileManager.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

namespace {
// Remembers what it was asked to show.
class RecordingFileManager : public FileManager {
public:
    // Paths in the order of the calls, which lets a test see both a wrong path and a call too
    // many.
    QStringList shown;
    void showItem(const QString& path) override { shown.append(path); }
};

// The app with the optional fields filled in; some values carry stray spaces or blank lines that
// the page is expected to tidy up.
CatalogApp fullApp() {
    CatalogApp app;
    app.id = u"focus-flow"_qs;
    app.name = u"Focus Flow"_qs;
    app.tagline = u"Deep work, gently"_qs;
    app.ratingPercent = 96;
    app.platform = u"Linux"_qs;
    app.category = AppCategory::focus;
    app.version = u"2.4.0"_qs;
    app.description = u"First paragraph.\n\nSecond paragraph."_qs;
    app.screenshotUrls = {u"https://cdn.example/1.png"_qs, u"https://cdn.example/2.png"_qs,
                          u"https://cdn.example/3.png"_qs, u"https://cdn.example/4.png"_qs,
                          u"https://cdn.example/5.png"_qs};
    // The page must turn this into two lines: the outer spaces are trimmed, and the empty line and
    // the one holding just spaces are dropped.
    app.releaseNotes = u"  Pauses keep the streak.\n\n   \nA weekly view. "_qs;
    // Shown as "48.2 MB", so a megabyte is 1,000,000 bytes here; counted in units of 1,048,576 it
    // would read about 46.
    app.downloadSize = 48'200'000;
    app.developer = u" Northlight Labs "_qs;
    // The page shows this address without its scheme and final slash, but opens it unchanged.
    app.website = u"https://northlight.example/focus-flow/"_qs;
    return app;
}

// Has a version but none of the optional texts, so the facts are the one section left.
CatalogApp bareApp() {
    CatalogApp app;
    app.id = u"daily-ledger"_qs;
    app.name = u"Daily Ledger"_qs;
    app.category = AppCategory::build;
    app.version = u"1.2.0"_qs;
    return app;
}

// Without a version or any other fact even the facts section disappears, and the plain http
// website must not be offered.
CatalogApp versionlessApp() {
    CatalogApp app;
    app.id = u"no-version"_qs;
    app.name = u"No Version"_qs;
    app.website = u"http://plain.example/"_qs;
    return app;
}

// Flattens each row to "label: value", so one list comparison covers the texts, the order and the
// absence of further rows.
QStringList factTexts(const AppPageBackend& page) {
    QStringList texts;
    for (const QVariant& row : page.facts())
        texts.append(row.toMap().value(u"label"_qs).toString() + u": "_qs + row.toMap().value(u"value"_qs).toString());
    return texts;
}
} // namespace

// One app's page: the app found by its id, which sections show, the texts of its facts, and the
// links it opens; over a real install folder.
class TestAppPageBackend : public QObject {
    Q_OBJECT

    TestEnvironment m_environment;
    QTemporaryDir m_root;

    QString installRoot() const { return m_root.filePath(u"Quorvane"_qs); }

private Q_SLOTS:
    void initTestCase() {
        QVERIFY(m_root.isValid());
        // Points code that reads this variable at the local computer instead of a real service;
        // both variables are set before the first store is made.
        qputenv("QUORVANE_API_BASE_URL", "http://127.0.0.1:9");
        qputenv("QUORVANE_INSTALL_ROOT", installRoot().toLocal8Bit());
    }
    // Runs after each test function and each data row, so a bundle made for one row is gone before
    // the next one starts.
    void cleanup() { QDir(installRoot()).removeRecursively(); }

    // Each row: the app's id, the bundle in the install folder (name and version; none when empty)
    // and what the page shows.
    void page_data() {
        QTest::addColumn<QString>("slug");
        QTest::addColumn<QString>("bundleVersion"); // "-": none installed; "": installed, unreadable
        QTest::addColumn<bool>("found");
        QTest::addColumn<QStringList>("facts");
        QTest::addColumn<QString>("website");
        QTest::addColumn<QStringList>("sections"); // of screenshots, description, what's new, facts
        QTest::addColumn<QStringList>("notes");

        // The order matters: page() appends the section names in this same sequence before
        // comparing the lists.
        const QStringList all{u"screenshots"_qs, u"description"_qs, u"whatsNew"_qs, u"facts"_qs};
        const QStringList notes{u"Pauses keep the streak."_qs, u"A weekly view."_qs};
        QTest::newRow("full page, not installed")
            << u"focus-flow"_qs << u"-"_qs << true
            << QStringList{u"Version: 2.4.0"_qs, u"Download size: 48.2 MB"_qs, u"Developer: Northlight Labs"_qs}
            << u"northlight.example/focus-flow"_qs << all << notes;
        QTest::newRow("installed: its version too")
            << u"focus-flow"_qs << u"2.3.1"_qs << true
            << QStringList{u"Version: 2.4.0"_qs, u"Installed: 2.3.1"_qs, u"Download size: 48.2 MB"_qs,
                           u"Developer: Northlight Labs"_qs}
            << u"northlight.example/focus-flow"_qs << all << notes;
        // An unreadable version keeps its row with a dash, because the app is installed all the
        // same.
        QTest::newRow("installed, version unreadable")
            << u"focus-flow"_qs << QString() << true
            << QStringList{u"Version: 2.4.0"_qs, u"Installed: —"_qs, u"Download size: 48.2 MB"_qs,
                           u"Developer: Northlight Labs"_qs}
            << u"northlight.example/focus-flow"_qs << all << notes;
        QTest::newRow("no optional keys: the version alone")
            << u"daily-ledger"_qs << u"-"_qs << true << QStringList{u"Version: 1.2.0"_qs} << QString()
            << QStringList{u"facts"_qs} << QStringList();
        // A website that is not https is not offered, and nothing else is known.
        QTest::newRow("nothing to tell") << u"no-version"_qs << u"-"_qs << true << QStringList() << QString()
                                         << QStringList() << QStringList();
        QTest::newRow("not on the shelf")
            << u"elsewhere"_qs << u"-"_qs << false << QStringList() << QString() << QStringList() << QStringList();
    }
    void page() {
        QFETCH(QString, slug);
        QFETCH(QString, bundleVersion);
        // The bundle is written before the store is constructed, and no reload follows, so the
        // store has to find it by itself. The bundle is always "Focus Flow", which is why rows for
        // other apps use "-".
        if (bundleVersion != u"-")
            QVERIFY(BundleFixture::makeBundle(installRoot(), u"Focus Flow"_qs, bundleVersion));
        // Declared before the page, the store is destroyed after it, so the page's pointer stays
        // valid.
        CatalogStore catalog({fullApp(), bareApp(), versionlessApp()}, testNetwork(), Clock::system());
        AppPageBackend page;
        // The id is set before the catalog here and after it in texts(), so the page must work in
        // either order.
        page.setSlug(slug);
        page.setCatalog(&catalog);

        QTEST(page.found(), "found");
        QTEST(factTexts(page), "facts");
        QTEST(page.websiteText(), "website");
        QStringList sections;
        if (page.showsScreenshots())
            sections.append(u"screenshots"_qs);
        if (page.showsDescription())
            sections.append(u"description"_qs);
        if (page.showsWhatsNew())
            sections.append(u"whatsNew"_qs);
        if (page.showsFacts())
            sections.append(u"facts"_qs);
        QTEST(sections, "sections");
        QTEST(page.releaseNoteLines(), "notes");
        // Installed means that a bundle exists: the row with the empty version counts too.
        QCOMPARE(page.installed(), bundleVersion != u"-");
    }

    void texts() {
        CatalogStore catalog({fullApp()}, testNetwork(), Clock::system());
        AppPageBackend page;
        page.setCatalog(&catalog);
        page.setSlug(u"focus-flow"_qs);
        // The index starts at 0 while the spoken number starts at 1, so index 1 is "2 of 5".
        QCOMPARE(page.screenshotName(1), u"Screenshot 2 of 5 of Focus Flow"_qs);
        QCOMPARE(page.screenshot(4), QUrl(u"https://cdn.example/5.png"_qs));
        // Five screenshots end at index 4; one past the end gives an empty address instead of
        // failing.
        QCOMPARE(page.screenshot(5), QUrl());
        QCOMPARE(page.ratingLine(), u"96 % of members like it · Linux"_qs);
        QCOMPARE(page.categoryDestination(), u"category-Focus"_qs);
        // The inner parentheses keep the macro from splitting its arguments at the comma inside
        // the braces.
        QCOMPARE(page.descriptionParagraphs(), (QStringList{u"First paragraph."_qs, u"Second paragraph."_qs}));
    }

    // The page follows the install folder: an installation shows the installed version and the
    // links to the files.
    void followsInstallations() {
        CatalogStore catalog({fullApp()}, testNetwork(), Clock::system());
        AppPageBackend page;
        page.setCatalog(&catalog);
        page.setSlug(u"focus-flow"_qs);
        QVERIFY(!page.installed());
        // Created after the page is set up, so signals from setCatalog() and setSlug() are not
        // counted.
        QSignalSpy changed(&page, &AppPageBackend::changed);
        QVERIFY(BundleFixture::makeBundle(installRoot(), u"Focus Flow"_qs, u"2.4.0"_qs));
        // The checks follow without a wait, so the page must be up to date when this call returns.
        catalog.reloadInstalled();
        QVERIFY(page.installed());
        QVERIFY(factTexts(page).contains(u"Installed: 2.4.0"_qs));
        // Asks for at least one signal, leaving open how many a reload may send.
        QVERIFY(!changed.isEmpty());
    }

    // The website opens in the browser; "Show in Files" shows the bundle, only once installed.
    void links() {
        RecordingUrlOpener browser;
        RecordingFileManager files;
        AppPageActions actions(browser, files, installRoot());
        CatalogStore catalog({fullApp(), versionlessApp()}, testNetwork(), Clock::system());
        AppPageBackend page;
        page.setCatalog(&catalog);
        page.setActions(&actions);
        page.setSlug(u"focus-flow"_qs);

        page.showInFiles();
        QVERIFY(files.shown.isEmpty());
        QVERIFY(BundleFixture::makeBundle(installRoot(), u"Focus Flow"_qs, u"2.4.0"_qs));
        catalog.reloadInstalled();
        page.showInFiles();
        // Comparing the whole list also confirms that the call before the installation added
        // nothing.
        QCOMPARE(files.shown, QStringList{installRoot() + u"/Focus Flow.app"_qs});

        page.openWebsite();
        QCOMPARE(browser.opened, QList<QUrl>{QUrl(u"https://northlight.example/focus-flow/"_qs)});
        // Not https: nothing opens.
        page.setSlug(u"no-version"_qs);
        page.openWebsite();
        QCOMPARE(browser.opened.size(), 1);
        // Called directly, past the page, to show that the action itself refuses other schemes and
        // does not rely on the page to filter them.
        actions.openWebsite(u"javascript:alert(1)"_qs);
        actions.openWebsite(u"file:///etc/passwd"_qs);
        QCOMPARE(browser.opened.size(), 1);
    }
};

// The backend is tested without any window, so the main function creates no GUI application.
QTEST_GUILESS_MAIN(TestAppPageBackend)
#include "tst_apppagebackend.moc"
