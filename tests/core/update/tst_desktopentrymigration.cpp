/*
 * Checks how an old desktop entry name gives way to the new one, both in the text of association
 * lists and in an installed tree on disk. The first data test passes bytes straight through the
 * renaming function. The second builds a temporary prefix and two list files, retires the old
 * entry and compares what is left. Both use kLists and kMoved as the text before and after. Each
 * row of the second test has its own folder and points the XDG variables at it before the call,
 * because the result depends on which data folders hold an entry.
 */
#include "TestEnvironment.h"
#include "update/DesktopEntryMigration.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <optional>

namespace {
const QByteArray kLists = "[Default Applications]\n"
                          "x-scheme-handler/quorvane=quorvane.desktop\n"
                          "x-scheme-handler/https=browser.desktop\n";
// The renamed line gains a closing semicolon, while the https line keeps its form without one: a
// line that does not name the old entry is left byte for byte.
const QByteArray kMoved = "[Default Applications]\n"
                          "x-scheme-handler/quorvane=com.quorvane.Quorvane.desktop;\n"
                          "x-scheme-handler/https=browser.desktop\n";

// Creates the parent folders first, since QFile does not, and counts a short write as a failure.
bool write(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// A file that can't be opened reads as empty, which shows up as a mismatch against the non-empty
// lists.
QByteArray read(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
} // namespace

class DesktopEntryMigrationTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { m_environment.emplace(); }
    void renamesTheOldEntryInAssociations_data();
    void renamesTheOldEntryInAssociations();
    void retiresTheOldEntryOfAnUpdatedTree_data();
    void retiresTheOldEntryOfAnUpdatedTree();

private:
    // Empty until initTestCase fills it, then kept until the test object is destroyed.
    std::optional<TestEnvironment> m_environment;
};

void DesktopEntryMigrationTest::renamesTheOldEntryInAssociations_data() {
    QTest::addColumn<QByteArray>("list");
    QTest::addColumn<QByteArray>("expected");
    QTest::newRow("the default handler") << kLists << kMoved;
    // Renaming alone would list the new entry twice, so the duplicate is dropped: three names
    // become two, and other.desktop keeps its place at the end.
    QTest::newRow("named beside the current one and others")
        << QByteArray("[Added Associations]\nx=quorvane.desktop;com.quorvane.Quorvane.desktop;other.desktop;\n")
        << QByteArray("[Added Associations]\nx=com.quorvane.Quorvane.desktop;other.desktop;\n");
    // The input has no final newline and none may be added.
    QTest::newRow("removed associations too")
        << QByteArray("[Removed Associations]\ntext/plain=other.desktop;quorvane.desktop;")
        << QByteArray("[Removed Associations]\ntext/plain=other.desktop;com.quorvane.Quorvane.desktop;");
    // Only a whole name between separators counts. The comment line has a value that would match
    // if comments were read as assignments.
    QTest::newRow("similar names, comments and sections stay")
        << QByteArray("# quorvane.desktop=quorvane.desktop\n[quorvane.desktop]\n"
                      "text/plain=myquorvane.desktop;quorvane.desktop.bak;\ntext/html=browser.desktop\n")
        << QByteArray("# quorvane.desktop=quorvane.desktop\n[quorvane.desktop]\n"
                      "text/plain=myquorvane.desktop;quorvane.desktop.bak;\ntext/html=browser.desktop\n");
    QTest::newRow("empty") << QByteArray() << QByteArray();
}

void DesktopEntryMigrationTest::renamesTheOldEntryInAssociations() {
    QFETCH(QByteArray, list);
    QFETCH(QByteArray, expected);
    QCOMPARE(DesktopEntryMigration::renameInAssociations(list), expected);
}

void DesktopEntryMigrationTest::retiresTheOldEntryOfAnUpdatedTree_data() {
    QTest::addColumn<bool>("current");        // the tree holds com.quorvane.Quorvane.desktop
    QTest::addColumn<QByteArray>("oldEntry"); // what the tree's quorvane.desktop says, if it has one
    QTest::addColumn<bool>("elsewhere");      // another data folder holds a quorvane.desktop
    QTest::addColumn<bool>("oldRemoved");
    QTest::addColumn<bool>("listsMoved");
    const QByteArray ours = "[Desktop Entry]\nName=Quorvane\nExec=quorvane %u\nMimeType=x-scheme-handler/quorvane;\n";
    const QByteArray theirs = "[Desktop Entry]\nName=Other\nExec=other\n";
    QTest::newRow("updated from the old layout") << true << ours << false << true << true;
    // Without the new entry in the tree nothing may change, or the lists would name an entry that
    // isn't there.
    QTest::newRow("an older version's tree") << false << ours << false << false << false;
    QTest::newRow("another program's entry of that name") << true << theirs << false << false << false;
    // The two results part here: the tree's own file goes, but the lists stay because the other
    // folder still supplies the old name.
    QTest::newRow("another install still holds it") << true << ours << true << true << false;
    // Empty bytes mean that no old file is written; the lists still need moving.
    QTest::newRow("the package manager removed it") << true << QByteArray() << false << false << true;
}

void DesktopEntryMigrationTest::retiresTheOldEntryOfAnUpdatedTree() {
    QFETCH(bool, current);
    QFETCH(QByteArray, oldEntry);
    QFETCH(bool, elsewhere);
    QFETCH(bool, oldRemoved);
    QFETCH(bool, listsMoved);
    QTemporaryDir work;
    QVERIFY(work.isValid());
    const ClientTree tree{work.filePath(QStringLiteral("prefix"))};
    const QString applications = tree.prefix + QStringLiteral("/share/applications/");
    const QString other = work.filePath(QStringLiteral("other"));
    // The tree's share folder is one of the desktop's data folders, as ~/.local/share is.
    qputenv("XDG_DATA_HOME", QFile::encodeName(tree.prefix + QStringLiteral("/share")));
    // Replaces the system's data folders, so entries installed on the machine running the test
    // can't affect a row. The folder is created only when the row asks for an entry elsewhere.
    qputenv("XDG_DATA_DIRS", QFile::encodeName(other));
    if (current)
        QVERIFY(write(applications + DesktopEntryMigration::kEntry, "[Desktop Entry]\n"));
    if (!oldEntry.isEmpty())
        QVERIFY(write(applications + DesktopEntryMigration::kOldEntry, oldEntry));
    if (elsewhere)
        QVERIFY(write(other + QStringLiteral("/applications/quorvane.desktop"), "[Desktop Entry]\n"));
    const QString list = work.filePath(QStringLiteral("config/mimeapps.list"));
    const QString desktopList = work.filePath(QStringLiteral("config/xfce-mimeapps.list"));
    QVERIFY(write(list, kLists));
    QVERIFY(write(desktopList, kLists));
    // Owner-only access, so that a rewrite creating a new file with default permissions would be
    // noticed below.
    QVERIFY(QFile::setPermissions(list, QFileDevice::ReadOwner | QFileDevice::WriteOwner));

    const bool changed = DesktopEntryMigration::retireOldEntry(tree, {list, desktopList});

    // Either kind of change counts: the row with another install expects true though its lists
    // stay as they were.
    QCOMPARE(changed, oldRemoved || listsMoved);
    QCOMPARE(QFileInfo::exists(applications + DesktopEntryMigration::kOldEntry), !oldEntry.isEmpty() && !oldRemoved);
    QCOMPARE(read(list), listsMoved ? kMoved : kLists);
    QCOMPARE(read(desktopList), listsMoved ? kMoved : kLists);
    // Rewritten, the list keeps its mode.
    QVERIFY(!(QFile::permissions(list) & (QFileDevice::ReadGroup | QFileDevice::ReadOther)));
    // Run again, it finds nothing left to do.
    QVERIFY(!DesktopEntryMigration::retireOldEntry(tree, {list, desktopList}));
}

QTEST_GUILESS_MAIN(DesktopEntryMigrationTest)
#include "tst_desktopentrymigration.moc"
