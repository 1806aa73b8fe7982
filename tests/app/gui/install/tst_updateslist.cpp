/*
 * Checks the rows, counts and texts of UpdatesListModel against app bundles written to a temporary
 * install folder and a shelf built in the test. The catalog links the two: reloadInstalled() takes
 * in what is on disk, applyShelf() takes in the offered versions, and the model follows the
 * catalog. The folder is put into the environment before a slot builds a CatalogStore, and the
 * same path is handed to each model. The slots share that folder, so the one that writes bundles
 * clears it first.
 */
#include "../../../core/install/BundleFixture.h"
#include "JsonText.h"
#include "ShelfFixture.h"
#include "TestEnvironment.h"
#include "TestNetwork.h"

#include "catalog/CatalogStore.h"
#include "gui/install/UpdatesListModel.h"

#include <QAbstractItemModelTester>
#include <QDir>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

// The updates screen's rows and texts, over a real install folder.
class TestUpdatesList : public QObject {
    Q_OBJECT

    TestEnvironment m_environment;
    QTemporaryDir m_root;

    // A subfolder of the temporary directory, so a slot can remove the whole install folder while
    // m_root itself stays.
    QString installRoot() const { return m_root.filePath(QStringLiteral("Quorvane")); }

    // The three versions go in with one arg() call, so a version holding a percent sign is not
    // substituted again. The temporary behind constData() lives until the whole return expression
    // is done, long enough for jsonText() to read it.
    static ShelfResponse shelf(const QString& alpha, const QString& beta, const QString& gamma) {
        return shelfDocument(jsonText(QStringLiteral("{'apps': [{'slug': 'a', 'name': 'Alpha', 'version': '%1'},"
                                                     "          {'slug': 'b', 'name': 'Beta', 'version': '%2'},"
                                                     "          {'slug': 'c', 'name': 'Gamma', 'version': '%3'}]}")
                                          .arg(alpha, beta, gamma)
                                          .toUtf8()
                                          .constData()));
    }

    // Reads the rows through data(), as a view does, so one comparison covers their number, order
    // and text.
    static QStringList rows(const UpdatesListModel& model, int role) {
        QStringList texts;
        for (int row = 0; row < model.rowCount(); ++row)
            texts.append(model.data(model.index(row), role).toString());
        return texts;
    }

private Q_SLOTS:
    void initTestCase() {
        QVERIFY(m_root.isValid());
        // No CatalogStore here is passed an install path; this variable names the folder and is
        // set before the first one is built.
        qputenv("QUORVANE_INSTALL_ROOT", installRoot().toLocal8Bit());
    }

    // Zero pending has two texts, told apart by nothingInstalled. Eleven ends in the digit 1 yet
    // takes the plural, so the singular is for exactly one.
    void summary_data() {
        QTest::addColumn<int>("pending");
        QTest::addColumn<bool>("nothingInstalled");
        QTest::addColumn<QString>("text");
        QTest::newRow("none") << 0 << false << "Installed shelf apps are up to date.";
        QTest::newRow("nothing installed") << 0 << true << "No shelf apps installed yet.";
        QTest::newRow("one") << 1 << false << "1 update available.";
        QTest::newRow("two") << 2 << false << "2 updates available.";
        QTest::newRow("three") << 3 << false << "3 updates available.";
        QTest::newRow("eleven") << 11 << false << "11 updates available.";
    }

    void summary() {
        QFETCH(int, pending);
        QFETCH(bool, nothingInstalled);
        QTEST(UpdatesListModel::summary(pending, nothingInstalled), "text");
    }

    void texts() {
        QCOMPARE(UpdatesListModel::versionsText(QStringLiteral("1.3"), QStringLiteral("1.4.0")),
                 QStringLiteral("1.3 → 1.4.0"));
        // A version that is absent, on either side, becomes a dash and the arrow stays.
        QCOMPARE(UpdatesListModel::versionsText(std::nullopt, QStringLiteral("2")), QStringLiteral("— → 2"));
        QCOMPARE(UpdatesListModel::versionsText(QStringLiteral("1"), std::nullopt), QStringLiteral("1 → —"));
        const QString home = QDir::homePath();
        QCOMPARE(UpdatesListModel::displayPath(home + QStringLiteral("/Applications/Quorvane")),
                 QStringLiteral("~/Applications/Quorvane"));
        QCOMPARE(UpdatesListModel::displayPath(QStringLiteral("/opt/Quorvane")), QStringLiteral("/opt/Quorvane"));
        // A sibling folder whose name starts like the home folder is not under it.
        QCOMPARE(UpdatesListModel::displayPath(home + QStringLiteral("x/Q")), home + QStringLiteral("x/Q"));
    }

    void rowsFollowTheInstallFolderAndTheShelf() {
        QDir(installRoot()).removeRecursively();
        QVERIFY(BundleFixture::makeBundle(installRoot(), QStringLiteral("Alpha"), QStringLiteral("1.0")));
        QVERIFY(BundleFixture::makeBundle(installRoot(), QStringLiteral("Beta"), QStringLiteral("1.3")));
        CatalogStore catalog({}, testNetwork(), Clock::system());
        // Alpha has 1.0 and is offered 1.0, Beta has 1.3 and is offered 1.4.0, Gamma is offered
        // but not installed: one row, Beta.
        catalog.applyShelf(shelf(QStringLiteral("1.0"), QStringLiteral("1.4.0"), QStringLiteral("1")));
        catalog.reloadInstalled();
        UpdatesListModel model(catalog, Clock::system(), installRoot());
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        // The spies start once the model has its first rows, so they count later changes only.
        QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
        QSignalSpy counts(&model, &UpdatesListModel::countChanged);

        QCOMPARE(rows(model, UpdatesListModel::NameRole), QStringList{QStringLiteral("Beta")});
        QCOMPARE(rows(model, UpdatesListModel::VersionsRole), QStringList{QStringLiteral("1.3 → 1.4.0")});
        QCOMPARE(model.summary(), QStringLiteral("1 update available."));

        // A new shelf: Alpha becomes outdated too; Gamma is installed without a readable version.
        QVERIFY(BundleFixture::makeBundle(installRoot(), QStringLiteral("Gamma"), QString()));
        catalog.reloadInstalled();
        catalog.applyShelf(shelf(QStringLiteral("1.1"), QStringLiteral("1.4.0"), QStringLiteral("2")));
        // Alpha, 1.0 against 1.1, comes in before Beta. Gamma is offered at 2, but with no
        // readable installed version it gets no row.
        QCOMPARE(rows(model, UpdatesListModel::NameRole), (QStringList{u"Alpha"_qs, u"Beta"_qs}));
        QCOMPARE(model.summary(), QStringLiteral("2 updates available."));
        // One signal, for 1 to 2: the reload that found Gamma did not change the count.
        QCOMPARE(counts.size(), 1);

        // The copy goes away a moment before the catalog reads the folder again: the row shows the
        // versions read with the rows, without reading the disk while it is drawn.
        QVERIFY(QDir(installRoot() + QStringLiteral("/Beta.app")).removeRecursively());
        QCOMPARE(model.data(model.index(1), UpdatesListModel::VersionsRole).toString(), QStringLiteral("1.3 → 1.4.0"));
        catalog.reloadInstalled();
        QCOMPARE(rows(model, UpdatesListModel::NameRole), QStringList{QStringLiteral("Alpha")});

        // Updated in place: the last row leaves and the summary says so.
        QVERIFY(BundleFixture::makeBundle(installRoot(), QStringLiteral("Alpha"), QStringLiteral("1.1")));
        catalog.reloadInstalled();
        QCOMPARE(model.count(), 0);
        QCOMPARE(model.summary(), QStringLiteral("Installed shelf apps are up to date."));
        // Through all these steps rows came and went one by one, without a reset.
        QCOMPARE(resets.size(), 0);
    }

    void emptyTextNamesTheInstallFolder() {
        CatalogStore catalog({}, testNetwork(), Clock::system());
        UpdatesListModel model(catalog, Clock::system(), installRoot());
        // No bundle is needed: the text depends on the install folder alone, shortened as
        // displayPath() does.
        QCOMPARE(model.emptyExplanation(),
                 QStringLiteral("When a published shelf app has a newer version than the copy in ") +
                     UpdatesListModel::displayPath(installRoot()) + QStringLiteral(", it will show up here."));
    }
};

QTEST_GUILESS_MAIN(TestUpdatesList)
#include "tst_updateslist.moc"
