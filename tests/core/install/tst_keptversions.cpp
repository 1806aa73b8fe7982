// The earlier version an update replaces: kept outside the install folder, put back by a revert
// (and back again), checked again before it is, deleted with its app, and the first to go when an
// installation needs the room. Real installations from the local service into a temporary folder.
#include "InstallFixture.h"

#include "install/AppInstaller.h"
#include "install/AppRemoval.h"
#include "install/BundleSignature.h"
#include "install/KeptFolder.h"
#include "install/KeptVersions.h"
#include "install/RunLock.h"
#include "install/TreeHashes.h"
#include "platform/DiskSpace.h"

#include <QJsonObject>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QStandardPaths>

namespace {
constexpr qint64 MB = 1000 * 1000;

// One file system whose free space grows by what the kept copies give back when they go.
class KeptCopiesDisk : public DiskSpace {
public:
    // What the disk offers while no kept copy has gone yet. The test sets it to what the
    // installation needs, less the shortage it wants.
    qint64 freeBesides = 0;
    // Size of the kept folder when the test begins. It has to be measured before the installation
    // starts, or the space given back comes out wrong.
    qint64 keptAtStart = 0;

    std::optional<qint64> available(const QString&) const override {
        // The folder is measured again at each call, so a copy deleted in the middle of an
        // installation counts at once. With 6 MB kept at the start and one copy of 3 MB gone, the
        // answer is freeBesides + 6 - 3, which is 3 MB more than before.
        return freeBesides + keptAtStart - TreeHashes::diskBytes(KeptVersions::folder());
    }
    // The same number for each path puts the downloads, the install folder and the kept folder on
    // one disk, so they all draw on the same free space.
    std::optional<quint64> fileSystem(const QString&) const override { return 1; }
};

// A short write counts as a failure too, so a test does not go on with half a file.
bool writeText(const QString& path, const QByteArray& text) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(text) == text.size();
}

QString bundleIn(const QString& root, const QString& name) {
    return QDir(root).filePath(name + QStringLiteral(".app"));
}

// Every file's hash and mode: two copies are the same when these are.
ArchiveExtractor::ExtractedFiles contents(const QString& bundle) {
    // A tree that cannot be read becomes an empty map, which sameContents refuses. A missing
    // bundle therefore fails a comparison instead of passing it.
    return TreeHashes::of(bundle).value_or(ArchiveExtractor::ExtractedFiles());
}

// Two empty maps are not the same here, because empty also stands for a tree that could not be
// read. With equal sizes, finding each key of a in b is enough to know that b has no extra file.
bool sameContents(const ArchiveExtractor::ExtractedFiles& a, const ArchiveExtractor::ExtractedFiles& b) {
    if (a.size() != b.size() || a.isEmpty())
        return false;
    for (auto it = a.cbegin(); it != a.cend(); ++it) {
        const auto other = b.constFind(it.key());
        if (other == b.cend() || other->sha256 != it->sha256 || other->mode != it->mode)
            return false;
    }
    return true;
}
} // namespace

// One fixture, and so one install folder and one service, serves all the test functions. Qt Test
// runs them in the order they are declared, and what one leaves installed is there for the next.
// Moving a function or reusing an app's name can change what a later one starts from.
class TestKeptVersions : public QObject {
    Q_OBJECT

    InstallFixture m_fixture;

    QString root() const { return m_fixture.installRoot(); }
    // An app that is not installed gives an empty string, which then fails the comparison with a
    // real version.
    QString installedVersion(const QString& name) const {
        return AppInstaller::installedShortVersion(name).value_or(QString());
    }

    // The error text is printed here because the callers only see a bool, and a failed QVERIFY on
    // it would not say why.
    bool install(const QString& slug) {
        const auto outcome = m_fixture.install(slug);
        if (!outcome.result)
            qWarning("install %s: %s", qPrintable(slug), messageOf(outcome.result));
        return outcome.result.ok();
    }
    // An installed app with an earlier version kept.
    bool updateWithKept(const QString& slug, const QString& name) {
        // An app left by an earlier test or data row is used as it is. Installing it again first
        // would add nothing, since the update below is what puts a copy into the kept folder.
        if (!AppInstaller::isInstalled(name) && !install(slug))
            return false;
        // The order matters: the service must offer a higher version before the second install, or
        // that would be a repair, which keeps nothing new. The last condition makes sure the
        // caller really has a kept copy to work with.
        return !m_fixture.service.bumpVersion(slug).isEmpty() && install(slug) && KeptVersions::find(name).has_value();
    }

    // Takes two requests: the first, with the token, answers with JSON that names the download
    // address, and the second fetches the archive itself. Its real length is needed because the
    // space check is worked out from it.
    qint64 archiveBytes(const QString& slug) {
        const auto info = m_fixture.service.get(QStringLiteral("api/download/") + slug, m_fixture.token);
        return m_fixture.service.get(info.json().value(u"downloadUrl").toString()).body.size();
    }

private Q_SLOTS:
    void initTestCase() { QVERIFY2(m_fixture.start(), qPrintable(m_fixture.service.errorString())); }

    // The update keeps what it replaced outside the install folder; a repair of the same version
    // keeps the earlier one; a revert puts the kept copy back exactly, and a second revert undoes it.
    void revertAndRevertAgain() {
        const QString name = QStringLiteral("Focus Flow");
        QVERIFY(install(QStringLiteral("focus-flow")));
        const QString first = installedVersion(name);
        const auto firstContents = contents(bundleIn(root(), name));
        // A first installation replaces nothing, so there is nothing to keep.
        QVERIFY(!KeptVersions::find(name));

        QVERIFY(!m_fixture.service.bumpVersion(QStringLiteral("focus-flow")).isEmpty());
        QVERIFY(install(QStringLiteral("focus-flow")));
        const QString second = installedVersion(name);
        QVERIFY(second != first);
        // Both snapshots are taken while their version is the installed one. They are what the two
        // reverts are measured against later.
        const auto secondContents = contents(bundleIn(root(), name));
        auto kept = KeptVersions::find(name);
        QVERIFY(kept);
        QCOMPARE(kept->version, first);
        QVERIFY(kept->bytes > 0);
        // The copy has to lie under the user's data folder, away from the install folder, where it
        // would pass for an installed app.
        QVERIFY(kept->bundlePath.startsWith(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
                                            QStringLiteral("/Quorvane/")));
        // The list holds one name, so the kept copy does not show up as a second app. This works
        // because no earlier function has installed anything.
        QCOMPARE(AppInstaller::installedAppNames(), QStringList{name});
        QVERIFY(sameContents(contents(kept->bundlePath), firstContents));

        // The same version again: the earlier one stays kept.
        QVERIFY(install(QStringLiteral("focus-flow")));
        QCOMPARE(KeptVersions::find(name)->version, first);

        // A revert is a swap: version is what is installed afterwards, keptVersion what moved into
        // the kept folder in its place. That is why the same call can undo itself.
        auto reverted = KeptVersions::revert(name);
        QVERIFY2(reverted, qPrintable(reverted ? QString() : reverted.error().message()));
        QCOMPARE(reverted.value().version, first);
        QCOMPARE(reverted.value().keptVersion, second);
        QCOMPARE(reverted.value().message(), QStringLiteral("Reverted Focus Flow to %1.").arg(first));
        QCOMPARE(installedVersion(name), first);
        // Version numbers alone would not show a damaged copy. Hashes and modes are compared with
        // the snapshot from before the update, so the way into the kept folder and back must have
        // changed neither.
        QVERIFY(sameContents(contents(bundleIn(root(), name)), firstContents));
        QCOMPARE(KeptVersions::find(name)->version, second);

        reverted = KeptVersions::revert(name);
        QVERIFY(reverted);
        QCOMPARE(installedVersion(name), second);
        QVERIFY(sameContents(contents(bundleIn(root(), name)), secondContents));
        // The snapshots only show that the bundle is what it was. This asks the signature, under
        // the modes an installed copy has, whether the bundle still passes after two swaps.
        QVERIFY(BundleSignature::verify(bundleIn(root(), name), BundleSignature::trustedKeys(), {},
                                        BundleSignature::Modes::asInstalled));
        QCOMPARE(KeptVersions::find(name)->version, first);
        QCOMPARE(AppInstaller::installedAppNames(), QStringList{name});
    }

    // The kept folder on another file system than the install folder (tmpfs against the test's
    // disk): the update copies what it keeps, the revert stages the kept copy and swaps it in.
    void revertAcrossFileSystems() {
        // The XXXXXX is replaced by random letters. Where /dev/shm cannot be written, the next
        // line fails the test, so it cannot pass without a second file system.
        QTemporaryDir otherDisk(QStringLiteral("/dev/shm/quorvane-kept-XXXXXX"));
        QVERIFY(otherDisk.isValid());
        const QByteArray dataHome = qgetenv("XDG_DATA_HOME");
        // GenericDataLocation follows this variable on Linux, and the kept folder lies below it.
        // It must be set before the update, or the copy would land in the usual place; the check
        // on bundlePath below proves that it took effect.
        qputenv("XDG_DATA_HOME", otherDisk.path().toLocal8Bit());
        // A failed QVERIFY returns from the function at once, so a guard puts the variable back.
        // Otherwise the later tests would look for kept copies in a folder that is already
        // deleted.
        const auto restore = qScopeGuard([&] { qputenv("XDG_DATA_HOME", dataHome); });

        const QString name = QStringLiteral("Quiet Inbox");
        QVERIFY(updateWithKept(QStringLiteral("quiet-inbox"), name));
        const QString newer = installedVersion(name);
        const QString older = KeptVersions::find(name)->version;
        QVERIFY(KeptVersions::find(name)->bundlePath.startsWith(otherDisk.path()));
        // The first round brings back the older version and keeps the newer, the second does the
        // opposite, so both directions cross between the file systems.
        for (const QString& expected : {older, newer}) {
            const auto reverted = KeptVersions::revert(name);
            QVERIFY2(reverted, qPrintable(reverted ? QString() : reverted.error().message()));
            QCOMPARE(installedVersion(name), expected);
            QCOMPARE(KeptVersions::find(name)->version, expected == older ? newer : older);
            // This time the kept copy is verified, not the installed one: it has been brought to
            // the other file system, and the next revert will only accept it with its hashes and
            // modes intact.
            QVERIFY(BundleSignature::verify(KeptVersions::find(name)->bundlePath, BundleSignature::trustedKeys(), {},
                                            BundleSignature::Modes::asInstalled));
            // Nothing of the swap is left in either folder.
            QCOMPARE(QDir(root()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                     AppInstaller::installedAppNames().replaceInStrings(QRegularExpression(QStringLiteral("$")),
                                                                        QStringLiteral(".app")));
            // The kept folder is new on this disk, so exactly one bundle and its record may be in
            // it.
            QCOMPARE(QDir(KeptVersions::folder()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                     (QStringList{name + QStringLiteral(".app"), name + QStringLiteral(".app.json")}));
        }
    }

    // The setUp column decides how far an app is prepared: empty means at most a plain
    // installation, so nothing is kept, and a word means an update with a kept copy, followed by
    // the change that word names. An empty slug installs nothing at all.
    void refusals_data() {
        QTest::addColumn<QString>("slug");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("setUp");
        QTest::addColumn<QString>("message");
        QTest::newRow("not installed") << QString() << QStringLiteral("Nowhere") << QString()
                                       << QStringLiteral("Nowhere is not installed.");
        QTest::newRow("nothing kept") << QStringLiteral("timebox") << QStringLiteral("Timebox") << QString()
                                      << QStringLiteral("No earlier version of Timebox is kept.");
        QTest::newRow("another process changes it")
            << QStringLiteral("habit-loop") << QStringLiteral("Habit Loop") << QStringLiteral("lock")
            << QStringLiteral("Habit Loop is being changed by another Quorvane window or command.");
        // A client without keys cannot tell: the kept copy stays for when it can.
        QTest::newRow("no publisher key")
            << QStringLiteral("habit-loop") << QStringLiteral("Habit Loop") << QStringLiteral("no keys")
            << QStringLiteral("Could not revert Habit Loop: no publisher key to check "
                              "it with.");
        QTest::newRow("kept copy changed")
            << QStringLiteral("habit-loop") << QStringLiteral("Habit Loop") << QStringLiteral("tamper")
            << QStringLiteral("The kept version of Habit Loop no longer passes its signature check. It was deleted; "
                              "the installed version stays.");
        // The row before this one ends with its kept copy deleted. updateWithKept bumps the
        // version once more and so makes a new one for this row.
        QTest::newRow("kept copy's file made runnable")
            << QStringLiteral("habit-loop") << QStringLiteral("Habit Loop") << QStringLiteral("chmod")
            << QStringLiteral("The kept version of Habit Loop no longer passes its signature check. It was deleted; "
                              "the installed version stays.");
    }

    // Each refusal leaves the installed copy as it was.
    void refusals() {
        QFETCH(QString, slug);
        QFETCH(QString, name);
        QFETCH(QString, setUp);
        QFETCH(QString, message);
        if (!slug.isEmpty() && setUp.isEmpty())
            QVERIFY(install(slug));
        if (!setUp.isEmpty())
            QVERIFY(updateWithKept(slug, name));
        // Taken before the set-up touches anything. For the app that is not installed it is an
        // empty map, which is why the comparison further down first asks whether the app is there.
        const auto before = contents(bundleIn(root(), name));
        const auto kept = KeptVersions::find(name);
        std::optional<RunLock> held;
        if (setUp == u"lock") {
            // The lock is moved into held, which is declared outside the branch, because it must
            // last until the revert has been tried.
            auto lock = KeptVersions::Folder::lock(root(), name);
            QVERIFY(lock.lock);
            held.emplace(std::move(*lock.lock));
        } else if (setUp == u"tamper") {
            // Changes one file's bytes but not its path or mode. The file object ends with this
            // branch, which closes the file, so the change is on disk before the revert reads it.
            QFile file(kept->bundlePath + QStringLiteral("/Contents/Resources/en.lproj/About.txt"));
            QVERIFY(file.open(QIODevice::Append));
            file.write("changed\n");
        } else if (setUp == u"chmod") {
            // The reverse of the row above: the bytes stay the same and only the mode changes, so
            // a check of hashes alone would let this copy through.
            QVERIFY(QFile::setPermissions(kept->bundlePath + QStringLiteral("/Contents/PkgInfo"),
                                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        }

        const QByteArray keys = qgetenv("QUORVANE_PUBLISHER_KEYS");
        if (setUp == u"no keys")
            qunsetenv("QUORVANE_PUBLISHER_KEYS");
        const auto reverted = KeptVersions::revert(name);
        // Put back before the first check, because a failing QVERIFY returns at once and would
        // leave the following tests without a key. For the other rows this writes the same value
        // again.
        qputenv("QUORVANE_PUBLISHER_KEYS", keys);
        QVERIFY(!reverted);
        QCOMPARE(reverted.error().message(), message);
        if (AppInstaller::isInstalled(name))
            QVERIFY(sameContents(contents(bundleIn(root(), name)), before));
        // A copy that no longer verifies is of no use: it goes; otherwise it stays.
        const bool broken = setUp == u"tamper" || setUp == u"chmod";
        // In the lock row a copy was kept and is not broken, so it must still be there. In the
        // tamper row it is broken and must be gone. In the Timebox row there was none to begin
        // with, so none may appear.
        QCOMPARE(KeptVersions::find(name).has_value(), kept.has_value() && !broken);
        // The record is looked up on disk as well, since find alone could answer no while a stray
        // record stays behind.
        QCOMPARE(QFileInfo::exists(KeptVersions::Folder::record(root(), name)), kept.has_value() && !broken);
    }

    void removalTakesTheKeptCopy_data() {
        QTest::addColumn<bool>("permanently");
        QTest::newRow("to the trash") << false;
        QTest::newRow("deleted") << true;
    }

    // The first row removes the app, so updateWithKept starts the second from a new installation.
    // Both ways of removal have to give the same end, even though only one of them leaves the app
    // itself in the trash.
    void removalTakesTheKeptCopy() {
        QFETCH(bool, permanently);
        const QString name = QStringLiteral("Key Ring");
        QVERIFY(updateWithKept(QStringLiteral("key-ring"), name));
        const auto removed = permanently ? AppRemoval::deletePermanently(name) : AppRemoval::moveToTrash(name);
        QVERIFY2(removed, qPrintable(removed ? QString() : removed.error().message()));
        QVERIFY(!KeptVersions::find(name));
        // Both paths are checked directly because find returning nothing does not prove that the
        // files are gone.
        QVERIFY(!QFileInfo::exists(KeptVersions::Folder::bundle(root(), name)));
        QVERIFY(!QFileInfo::exists(KeptVersions::Folder::record(root(), name)));
    }

    // What runs that died left in the kept folder goes with the next sweep; a kept copy whose app
    // was deleted behind the client's back goes too; the kept copy of an installed app stays.
    void sweepTidiesTheKeptFolder() {
        // Builds on what revertAndRevertAgain left: Focus Flow installed, with a kept copy. Run
        // alone, this function stops here.
        const QString name = QStringLiteral("Focus Flow");
        QVERIFY(AppInstaller::isInstalled(name) && KeptVersions::find(name));
        const QDir folder(KeptVersions::folder());
        // Stand for a copy and a record whose writing broke off: their names begin with a dot and
        // end in .partial and .new.
        QVERIFY(folder.mkpath(QStringLiteral(".Focus Flow.app.partial/Contents")));
        QVERIFY(writeText(folder.filePath(QStringLiteral(".Focus Flow.app.json.new")), "{"));
        // A bundle with its record, but no installed app of that name. Lonely below has a record
        // without even a bundle.
        QVERIFY(folder.mkpath(QStringLiteral("Gone.app/Contents")));
        QVERIFY(writeText(folder.filePath(QStringLiteral("Gone.app.json")), "{}"));
        QVERIFY(writeText(folder.filePath(QStringLiteral("Lonely.app.json")), "{}"));

        AppInstaller::sweepLeftovers();
        // QDir::Hidden is needed: without it the names that begin with a dot would be missing from
        // the list whether or not the sweep had deleted them.
        QStringList left = folder.entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
        QVERIFY2(!left.contains(QStringLiteral(".Focus Flow.app.partial")) &&
                     !left.contains(QStringLiteral(".Focus Flow.app.json.new")) &&
                     !left.contains(QStringLiteral("Gone.app")) && !left.contains(QStringLiteral("Gone.app.json")) &&
                     !left.contains(QStringLiteral("Lonely.app.json")),
                 qPrintable(left.join(u", ")));
        QVERIFY(left.contains(QStringLiteral("Focus Flow.app")));
        QVERIFY(left.contains(QStringLiteral("Focus Flow.app.json")));
    }

    // shortBy is how much space is missing at the start, keptAfter which copies may remain, oldest
    // first, and installs whether the installation then succeeds.
    void diskSpace_data() {
        QTest::addColumn<qint64>("shortBy");
        QTest::addColumn<QStringList>("keptAfter");
        QTest::addColumn<bool>("installs");
        // Each kept copy gives about 3 MB back.
        QTest::newRow("the oldest makes room") << 1 * MB << QStringList{QStringLiteral("Room B")} << true;
        // One copy's 3 MB does not cover 4 MB, two give about 6 MB.
        QTest::newRow("both make room") << 4 * MB << QStringList() << true;
        // Even 6 MB falls short of 9 MB, so deleting would cost the member both copies and gain
        // nothing.
        QTest::newRow("not even both would")
            << 9 * MB << QStringList{QStringLiteral("Room A"), QStringLiteral("Room B")} << false;
    }

    // Kept copies go first when an installation is short of space, the oldest first, and the member
    // is told; when deleting them all would not make room, none goes.
    void diskSpace() {
        QFETCH(qint64, shortBy);
        QFETCH(QStringList, keptAfter);
        QFETCH(bool, installs);
        // Clears what earlier tests and rows kept. Any other copy would also give space back and
        // upset the sums below.
        for (const KeptVersions::Kept& kept : KeptVersions::all())
            QVERIFY(KeptVersions::discard(kept.appName));
        // Room A is updated first, so its kept copy is the older one and has to go first.
        for (const QString& slug : {QStringLiteral("room-a"), QStringLiteral("room-b")}) {
            const QString name = slug == u"room-a" ? QStringLiteral("Room A") : QStringLiteral("Room B");
            QVERIFY(m_fixture.service.addGeneratedApp(slug, name, 3 * MB, 6));
            // The result is not looked at, since in the first row there is nothing to delete. In
            // later rows this takes away the app the previous row installed.
            AppRemoval::deletePermanently(name);
            QVERIFY(updateWithKept(slug, name));
        }
        QVERIFY(m_fixture.service.addGeneratedApp(QStringLiteral("room-new"), QStringLiteral("Room New"), 4 * MB, 6));
        AppRemoval::deletePermanently(QStringLiteral("Room New"));
        // What the check asks for: the archive, its unpacked copy and the staged one, and the spare.
        const qint64 need = 5 * archiveBytes(QStringLiteral("room-new")) + InstallSpace::spareBytes;
        const QList<KeptVersions::Kept> keptBefore = KeptVersions::all();
        QCOMPARE(keptBefore.size(), 2);
        // The list begins with the oldest copy. The calculation of what was removed, further down,
        // depends on that order.
        QCOMPARE(keptBefore.first().appName, QStringLiteral("Room A"));

        KeptCopiesDisk disk;
        disk.keptAtStart = TreeHashes::diskBytes(KeptVersions::folder());
        // At the start available gives exactly need - shortBy. With 1 MB missing, deleting Room A
        // brings back about 3 MB, which is 2 MB more than required, so Room B can stay.
        disk.freeBesides = need - shortBy;
        m_fixture.disks = &disk;
        const auto outcome = m_fixture.install(QStringLiteral("room-new"));
        // disk is a local object, so the fixture must stop pointing to it before any check below
        // can return early.
        m_fixture.disks = &DiskSpace::system();

        QCOMPARE(outcome.result.ok(), installs);
        QStringList kept;
        for (const auto& copy : KeptVersions::all())
            kept.append(copy.appName);
        QCOMPARE(kept, keptAfter);
        QStringList notices;
        for (const AppInstallProgress& report : outcome.reports) {
            if (!report.notice.isEmpty())
                notices.append(report.notice);
        }
        // The copies that went are the first ones of the old list. Two before and one after gives
        // mid(0, 1), which is Room A; two before and two after gives an empty list, and then no
        // notice is expected.
        QList<KeptVersions::Kept> removed = keptBefore.mid(0, keptBefore.size() - keptAfter.size());
        // One notice covers all the deleted copies together, even when both have gone.
        QCOMPARE(notices, removed.isEmpty() ? QStringList() : QStringList{KeptVersions::removedNotice(removed)});
        if (removed.size() == 1)
            QVERIFY2(notices.first().startsWith(QStringLiteral("Removed the kept version ") + removed.first().version +
                                                QStringLiteral(" of Room A (")),
                     qPrintable(notices.first()));
        if (!installs)
            QCOMPARE(outcome.result.error().kind(), AppInstallError::Kind::notEnoughSpace);
    }
};

QTEST_GUILESS_MAIN(TestKeptVersions)
#include "tst_keptversions.moc"
