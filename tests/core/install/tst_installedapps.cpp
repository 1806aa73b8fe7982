/*
 * Checks how AppInstaller reads the install folder: where the folder is, which names it lists, and
 * which version an installed bundle carries. Before each test init() creates a fresh temporary
 * folder and points QUORVANE_INSTALL_ROOT at it, and the static AppInstaller calls then read from
 * there. The tests arrange folders, files and property lists under that root and compare the
 * answers. Missing folders, unreadable version data and names that point elsewhere are expected to
 * give an empty answer, not an error.
 */
#include "BundleFixture.h"
#include "JsonText.h"
#include "install/AppInstaller.h"

#include <QTemporaryDir>
#include <QTest>

using BundleFixture::Format;

class TestInstalledApps : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_parent;
    QString m_root;

private Q_SLOTS:
    // Runs before every data row as well as every plain test, so no row sees the bundles of the
    // row before. The root is a subfolder of the temporary folder, which leaves room for a bundle
    // beside it.
    void init() {
        m_parent = std::make_unique<QTemporaryDir>();
        m_root = m_parent->filePath(QStringLiteral("Quorvane"));
        QVERIFY(QDir().mkpath(m_root));
        qputenv("QUORVANE_INSTALL_ROOT", m_root.toLocal8Bit());
    }

    void installRootFollowsTheEnvironment() {
        QCOMPARE(AppInstaller::installRoot(), m_root);
        // Removes the variable for the whole process. The next test gets it back because init()
        // sets it again.
        qunsetenv("QUORVANE_INSTALL_ROOT");
        QCOMPARE(AppInstaller::installRoot(), QDir::homePath() + QStringLiteral("/Applications/Quorvane"));
    }

    void names_data() {
        QTest::addColumn<QStringList>("folders");
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<QStringList>("expected");
        // Only "A" is expected: the name with a leading dot is left out, and the extension has to
        // be ".app" in lower case, so "B.APP" does not count.
        QTest::newRow("hidden and case-sensitive")
            << QStringList{QStringLiteral("A.app"), QStringLiteral(".Hidden.app"), QStringLiteral("B.APP")}
            << QStringList{QStringLiteral("readme.txt")} << QStringList{QStringLiteral("A")};
        // Just the final ".app" is cut off, so "a.b.app" gives "a.b". "app" has no dot and
        // "x.app.bak" ends in another extension, so neither is listed.
        QTest::newRow("last extension only")
            << QStringList{QStringLiteral("a.b.app"), QStringLiteral("Notes Plus.app"), QStringLiteral("app"),
                           QStringLiteral("x.app.bak")}
            << QStringList() << QStringList{QStringLiteral("Notes Plus"), QStringLiteral("a.b")};
        // The list goes by name alone, so a file called Loose.app is included. isInstalled() is
        // stricter and wants a folder, as the test of that name shows.
        QTest::newRow("plain file counts")
            << QStringList() << QStringList{QStringLiteral("Loose.app")} << QStringList{QStringLiteral("Loose")};
        // Code point order puts capitals before small letters: Z is U+005A, a is U+0061, b is
        // U+0062 and É is U+00C9. A locale-aware sort would place Émile before Zed.
        QTest::newRow("sorted by code point") << QStringList{QStringLiteral("beta.app"), QStringLiteral("Zed.app"),
                                                             QStringLiteral("alpha.app"), QStringLiteral("Émile.app")}
                                              << QStringList()
                                              << QStringList{QStringLiteral("Zed"), QStringLiteral("alpha"),
                                                             QStringLiteral("beta"), QStringLiteral("Émile")};
        QTest::newRow("empty folder") << QStringList() << QStringList() << QStringList();
    }

    void names() {
        QFETCH(QStringList, folders);
        QFETCH(QStringList, files);
        QFETCH(QStringList, expected);
        for (const QString& folder : folders)
            QVERIFY(QDir(m_root).mkpath(folder));
        for (const QString& file : files)
            QVERIFY(BundleFixture::writeFile(m_root + u'/' + file, "x"));
        QCOMPARE(AppInstaller::installedAppNames(), expected);
    }

    void missingFolder() {
        // Removes the root that init() made, so the three calls below meet a folder that does not
        // exist.
        QVERIFY(QDir(m_root).removeRecursively());
        QCOMPARE(AppInstaller::installedAppNames(), QStringList());
        QCOMPARE(AppInstaller::installedShortVersion(QStringLiteral("A")), std::nullopt);
        QVERIFY(!AppInstaller::isInstalled(QStringLiteral("A")));
    }

    void isInstalled() {
        QVERIFY(QDir(m_root).mkpath(QStringLiteral("Notes.app")));
        QVERIFY(BundleFixture::writeFile(m_root + QStringLiteral("/Loose.app"), "x"));
        QVERIFY(AppInstaller::isInstalled(QStringLiteral("Notes")));
        // The match is case-sensitive in the answer, whatever the file system itself would accept.
        QVERIFY(!AppInstaller::isInstalled(QStringLiteral("notes")));
        QVERIFY(!AppInstaller::isInstalled(QStringLiteral("Loose")));
        QVERIFY(!AppInstaller::isInstalled(QStringLiteral("Other")));
    }

    void namesNeverLeaveTheFolder() {
        // A bundle beside the install folder, reachable only through "..".
        QVERIFY(BundleFixture::makeBundle(m_parent->path(), QStringLiteral("Outside"), QStringLiteral("1.0")));
        QVERIFY(BundleFixture::makeBundle(m_root, QStringLiteral("Inside"), QStringLiteral("1.0")));
        // Outside.app really exists one level up, so "../Outside" must be refused because of the
        // name and not because nothing is found there. The empty name must not match either.
        for (const QString& name : {QStringLiteral("../Outside"), QStringLiteral(".."), QString()}) {
            QVERIFY(!AppInstaller::isInstalled(name));
            QCOMPARE(AppInstaller::installedShortVersion(name), std::nullopt);
        }
        // The same kind of bundle inside the root is readable, which shows that the refusals above
        // do not come from the bundle's form.
        QCOMPARE(AppInstaller::installedShortVersion(QStringLiteral("Inside")), QStringLiteral("1.0"));
    }

    void shortVersion_data() {
        QTest::addColumn<QByteArray>("plist"); // empty: no Info.plist at all
        QTest::addColumn<QString>("expected"); // null: no version
        QTest::newRow("xml") << BundleFixture::infoPlist(QStringLiteral("2.1"), Format::xml) << QStringLiteral("2.1");
        QTest::newRow("binary") << BundleFixture::infoPlist(QStringLiteral("3.0.1"), Format::binary)
                                << QStringLiteral("3.0.1");
        // White space around the text is removed, line break included: " 1.2\n" is read as "1.2".
        // Text that is nothing but spaces then counts as no version.
        QTest::newRow("trimmed") << BundleFixture::infoPlist(QStringLiteral(" 1.2\n"), Format::xml)
                                 << QStringLiteral("1.2");
        QTest::newRow("spaces only") << BundleFixture::infoPlist(QStringLiteral("   "), Format::binary) << QString();
        QTest::newRow("key missing") << BundleFixture::infoPlist(QString(), Format::xml) << QString();
        // The key is there but holds an integer. It must not be turned into the text "2".
        QTest::newRow("not text")
            << QByteArray(
                   "<?xml version='1.0' encoding='UTF-8'?>\n"
                   "<plist "
                   "version='1.0'><dict><key>CFBundleShortVersionString</key><integer>2</integer></dict></plist>")
            << QString();
        QTest::newRow("root not a dictionary")
            << QByteArray("<?xml version='1.0' encoding='UTF-8'?>\n"
                          "<plist version='1.0'><array><string>1.0</string></array></plist>")
            << QString();
        QTest::newRow("malformed") << QByteArray("<plist><dict><key>CFBundleShort") << QString();
        // Twenty bytes keep the start of the binary form but lose its trailer, which a reader
        // needs to find the objects.
        QTest::newRow("truncated binary")
            << BundleFixture::infoPlist(QStringLiteral("1.0"), Format::binary).left(20) << QString();
        QTest::newRow("no Info.plist") << QByteArray() << QString();
    }

    void shortVersion() {
        QFETCH(QByteArray, plist);
        QFETCH(QString, expected);
        // Contents is created for every row, so in the row without a plist the file is the only
        // thing missing.
        QVERIFY(QDir(m_root).mkpath(QStringLiteral("Notes.app/Contents")));
        if (!plist.isEmpty())
            QVERIFY(BundleFixture::writeFile(m_root + QStringLiteral("/Notes.app/Contents/Info.plist"), plist));
        const std::optional<QString> version = AppInstaller::installedShortVersion(QStringLiteral("Notes"));
        // A null expected text stands for no version at all. This comparison comes first, so the
        // value is looked at only when both sides agree that there is one.
        QCOMPARE(version.has_value(), !expected.isNull());
        if (version)
            QCOMPARE(*version, expected);
    }
};

QTEST_GUILESS_MAIN(TestInstalledApps)
#include "tst_installedapps.moc"
