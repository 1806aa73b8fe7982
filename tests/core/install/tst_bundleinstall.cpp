/*
 * Exercises the install steps on real files in temporary folders: choosing the app bundle, putting
 * it in place, sweeping leftovers, clearing download attributes and naming working folders. The
 * install tests build small bundles that share one file name, so a second install into the same
 * root must replace the first. They then compare the tree, the file contents and a listing of the
 * install root, hidden entries included, because a staging folder left behind would show only
 * there. Failures are brought about by handing in a file copier that returns an error or by a path
 * that cannot be created. The sweep test passes its locations through environment variables and
 * has to remove them again, since later tests use the default temporary folder.
 */
#include "install/InstallSteps.h"
#include "install/RunLock.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <sys/xattr.h>

#include <filesystem>

namespace fs = std::filesystem;

namespace {
// Creates missing parent folders first, so callers can name a deep path directly. Failure to open
// aborts the whole run through qFatal, because a half-built fixture would make later checks
// meaningless.
void writeFile(const QString& path, const QByteArray& data, int mode = 0644) {
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        qFatal("cannot write %s", qPrintable(path));
    file.write(data);
    file.close();
    // The mode is set after writing and closing, which makes it exact whatever the umask is and
    // lets a file end up read-only, for example 0444, after its contents are in.
    fs::permissions(path.toStdString(), static_cast<fs::perms>(mode));
}

// A file that cannot be opened gives an empty array, so comparing the result with non-empty text
// also checks that the file exists.
QByteArray readFile(const QString& path) {
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

// Every path under `folder`, hidden ones included, relative to it.
QStringList tree(const QString& folder) {
    QStringList paths;
    // The directory iterator throws on a missing folder, while here a missing folder simply counts
    // as an empty tree.
    if (!QFileInfo(folder).exists())
        return paths;
    // Links to folders are listed but not entered, which is the iterator's default, so a link
    // counts as one entry.
    for (const auto& entry : fs::recursive_directory_iterator(folder.toStdString()))
        paths.append(QString::fromStdString(entry.path().lexically_relative(folder.toStdString()).generic_string()));
    // Directory order is unspecified. Sorting lets two trees be compared as plain lists.
    paths.sort();
    return paths;
}

QStringList names(std::initializer_list<const char*> list) {
    QStringList result;
    for (const char* name : list)
        result.append(QString::fromUtf8(name));
    return result;
}

// Builds a bundle whose Info.plist holds nothing but the version text, so reading that one file
// tells which copy is installed. Each extra file contains its own relative path. The bundle name
// is fixed, so two versions need different parent folders; a second call on the same folder would
// throw when it creates the link again.
QString makeBundle(const QString& folder, const QString& version, const QStringList& extraFiles = {}) {
    const QString bundle = folder + QStringLiteral("/Notes Plus.app");
    writeFile(bundle + QStringLiteral("/Contents/Info.plist"), version.toUtf8());
    writeFile(bundle + QStringLiteral("/Contents/MacOS/notes"), "#!/bin/sh\n", 0755);
    fs::create_directories((bundle + QStringLiteral("/Contents/Frameworks")).toStdString());
    // The target is relative to Contents/Frameworks, so ../MacOS/notes leads to
    // Contents/MacOS/notes wherever the bundle is moved.
    fs::create_symlink("../MacOS/notes", (bundle + QStringLiteral("/Contents/Frameworks/notes")).toStdString());
    for (const QString& extra : extraFiles)
        writeFile(bundle + u'/' + extra, extra.toUtf8());
    return bundle;
}
} // namespace

// Qt Test runs the private slots one after another. A slot ending in _data supplies the rows for
// the slot of the same name, which then runs once per row.
class TestBundleInstall : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The folders and the expected result are relative to the search root. An empty expected
    // result stands for no bundle found.
    void findAppBundle_data() {
        QTest::addColumn<QStringList>("folders");
        QTest::addColumn<QString>("preferred");
        QTest::addColumn<QString>("found");
        QTest::newRow("preferred name, letter case ignored")
            << names({"Other.app", "My App.app"}) << QString::fromUtf8("my app") << QString::fromUtf8("My App.app");
        // Neither name matches, and Other.app wins although Zed.app is created first, so the
        // fallback does not depend on creation order.
        QTest::newRow("first bundle as fallback")
            << names({"Zed.app", "Other.app"}) << QString::fromUtf8("my app") << QString::fromUtf8("Other.app");
        // A.app is met at the top level, yet the match one level down wins. The search may
        // therefore not stop at the first bundle it sees.
        QTest::newRow("preferred deeper than a fallback")
            << names({"A.app", "sub/My App.app"}) << QString::fromUtf8("My App") << QString::fromUtf8("sub/My App.app");
        // The inner bundle has the preferred name, but a bundle's contents are not searched, so
        // the outer one is returned as the fallback.
        QTest::newRow("nested bundle not searched") << names({"Outer.app/Contents/Helpers/My App.app"})
                                                    << QString::fromUtf8("My App") << QString::fromUtf8("Outer.app");
        // Shout.APP has the preferred base name but does not count as a bundle, because .app must
        // be lower case. The name before the extension is compared without regard to case.
        QTest::newRow("extension case matters")
            << names({"Shout.APP", "x/Quiet.app"}) << QString::fromUtf8("Shout") << QString::fromUtf8("x/Quiet.app");
        // The first folder is hidden itself. Y.app is not, but it lies below the hidden folder .x,
        // so hidden folders must not be entered either.
        QTest::newRow("hidden skipped") << names({".Hidden.app", "__MACOSX/.x/Y.app"}) << QString::fromUtf8("Hidden")
                                        << QString::fromUtf8("");
        // Having .app in the middle of a name is not enough; it has to be the ending.
        QTest::newRow("nothing") << names({"docs", "readme.app.txt/inner"}) << QString::fromUtf8("A")
                                 << QString::fromUtf8("");
    }

    void findAppBundle() {
        QFETCH(QStringList, folders);
        QFETCH(QString, preferred);
        QFETCH(QString, found);
        QTemporaryDir root;
        // The folders stay empty, so the search is judged by names and places alone, not by what a
        // bundle contains.
        for (const QString& folder : folders)
            QVERIFY(QDir(root.path()).mkpath(folder));
        const std::optional<QString> bundle = AppInstaller::findAppBundle(root.path(), preferred);
        // No result and an empty expectation are both turned into an empty string. An empty name
        // must not go through filePath, which would give the root folder instead.
        QCOMPARE(bundle.value_or(QString()), found.isEmpty() ? QString() : root.filePath(found));
    }

    // Both ways of transferring a bundle have to give the same installed result.
    void installsAndReplacesWholly_data() {
        QTest::addColumn<bool>("move");
        QTest::newRow("moved") << true;
        QTest::newRow("copied") << false;
    }

    // Installs 1.0 with a file that 2.0 lacks, then installs 2.0 over it. The result must equal
    // the tree of 2.0 exactly, which a merge of the two versions would not.
    void installsAndReplacesWholly() {
        QFETCH(bool, move);
        QTemporaryDir work;
        // Neither Applications nor the folder below it exists yet, so the install has to create
        // both levels.
        const QString root = work.filePath(QStringLiteral("Applications/Quorvane"));
        const AppInstaller::BundleTransfer transfer{move, AppInstaller::copyRegularFile};

        const QString first = makeBundle(work.filePath(QStringLiteral("one")), QStringLiteral("1.0"),
                                         {QStringLiteral("Contents/Resources/old-only.txt")});
        const auto installed = AppInstaller::installBundle(first, root, transfer);
        // The condition in the message keeps error() from being called on a successful result.
        QVERIFY2(installed.ok(), installed.ok() ? "" : qPrintable(installed.error().message()));
        QCOMPARE(installed.value(), root + QStringLiteral("/Notes Plus.app"));
        // Masking with ExeOwner checks just the owner's execute bit, without which the app could
        // not be started.
        QCOMPARE(QFileInfo(installed.value() + QStringLiteral("/Contents/MacOS/notes")).permissions() &
                     QFileDevice::ExeOwner,
                 QFileDevice::ExeOwner);
        // symLinkTarget gives an absolute path, worked out from where the link is now. It points
        // into the installed copy only if the link was carried over as a relative link; an
        // absolute one would still lead to the source folder.
        QCOMPARE(QFileInfo(installed.value() + QStringLiteral("/Contents/Frameworks/notes")).symLinkTarget(),
                 installed.value() + QStringLiteral("/Contents/MacOS/notes"));

        const QString second = makeBundle(work.filePath(QStringLiteral("two")), QStringLiteral("2.0"),
                                          {QStringLiteral("Contents/Resources/new.txt")});
        // Taken before the install, because with a move the source tree is no longer there
        // afterwards.
        const QStringList expected = tree(second);
        QVERIFY(AppInstaller::installBundle(second, root, transfer).ok());
        QCOMPARE(readFile(installed.value() + QStringLiteral("/Contents/Info.plist")), QByteArray("2.0"));
        QCOMPARE(tree(installed.value()), expected);
        QVERIFY(!tree(installed.value()).contains(QStringLiteral("Contents/Resources/old-only.txt")));
        // No staging or previous copy left beside it.
        QCOMPARE(QDir(root).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                 QStringList{QStringLiteral("Notes Plus.app")});
    }

    // Copies 2.0 over an installed 1.0 and makes the third file fail. The old copy has to remain
    // complete, so new files may not be written into it before the whole copy has succeeded.
    void failedCopyKeepsThePreviousCopy() {
        QTemporaryDir work;
        const QString root = work.filePath(QStringLiteral("Quorvane"));
        const QString first = makeBundle(work.filePath(QStringLiteral("one")), QStringLiteral("1.0"));
        QVERIFY(AppInstaller::installBundle(first, root).ok());
        const QStringList before = tree(root + QStringLiteral("/Notes Plus.app"));

        const QString second =
            makeBundle(work.filePath(QStringLiteral("two")), QStringLiteral("2.0"),
                       {QStringLiteral("Contents/Resources/a.txt"), QStringLiteral("Contents/Resources/b.txt")});
        int copied = 0;
        // The transfer copies rather than moves, so that files go through this function. Version
        // 2.0 has four regular files, the plist, the script, a.txt and b.txt. The first two are
        // really copied and the third reports a full disk, which leaves the staging copy half
        // done.
        const AppInstaller::BundleTransfer failing{false, [&copied](const fs::path& from, const fs::path& to) {
                                                       if (++copied == 3)
                                                           return std::make_error_code(std::errc::no_space_on_device);
                                                       return AppInstaller::copyRegularFile(from, to);
                                                   }};
        const auto result = AppInstaller::installBundle(second, root, failing);
        QVERIFY(!result.ok());
        // The message names the final bundle path, not the hidden staging folder, and ends with
        // the system's own text for the error.
        QCOMPARE(result.error().message(),
                 QStringLiteral("Install failed: Could not write to ") + root + QStringLiteral("/Notes Plus.app. ") +
                     QString::fromStdString(std::make_error_code(std::errc::no_space_on_device).message()));
        // Exactly three calls show that the install stops at the first error: the failed file is
        // not tried again and the fourth is never started.
        QCOMPARE(copied, 3);
        QCOMPARE(tree(root + QStringLiteral("/Notes Plus.app")), before);
        // tree() compares names only, so the version text is needed to show that the contents are
        // still those of 1.0.
        QCOMPARE(readFile(root + QStringLiteral("/Notes Plus.app/Contents/Info.plist")), QByteArray("1.0"));
        QCOMPARE(QDir(root).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                 QStringList{QStringLiteral("Notes Plus.app")});
    }

    // Root ignores permission bits: these two also run as an ordinary user (see CMakeLists.txt).
    void removesReadOnlyTrees() {
        QTemporaryDir work;
        // Inside this test the name tree is a path and hides the helper function of the same name.
        const QString tree = work.filePath(QStringLiteral("extracted"));
        writeFile(tree + QStringLiteral("/A.app/Contents/MacOS/run"), "#!/bin/sh\n", 0555);
        writeFile(tree + QStringLiteral("/A.app/Contents/Resources/x.txt"), "x", 0444);
        writeFile(work.filePath(QStringLiteral("outside/kept.txt")), "kept", 0644);
        // The link leads to a folder outside the tree, to show whether the removal follows links.
        fs::create_symlink(work.filePath(QStringLiteral("outside")).toStdString(),
                           (tree + QStringLiteral("/A.app/Contents/link")).toStdString());
        // Removing an entry needs write and search permission on its folder, and listing needs
        // read permission. Mode 0 on Resources grants none of them, and the other folders lack
        // write permission, so removeTree has to open up each folder before it can empty it.
        fs::permissions((tree + QStringLiteral("/A.app/Contents/Resources")).toStdString(), fs::perms(0));
        fs::permissions((tree + QStringLiteral("/A.app/Contents/MacOS")).toStdString(), fs::perms(0555));
        fs::permissions((tree + QStringLiteral("/A.app/Contents")).toStdString(), fs::perms(0500));
        fs::permissions((tree + QStringLiteral("/A.app")).toStdString(), fs::perms(0555));
        // Changing permissions through a link changes its target. Keeping the mode from before
        // reveals a removal that opened up the linked folder as well.
        const auto outsideMode = fs::status(work.filePath(QStringLiteral("outside")).toStdString()).permissions();

        QVERIFY(AppInstaller::removeTree(tree));
        QVERIFY(!QFileInfo::exists(tree));
        // The link was removed, not followed.
        QCOMPARE(readFile(work.filePath(QStringLiteral("outside/kept.txt"))), QByteArray("kept"));
        QCOMPARE(fs::status(work.filePath(QStringLiteral("outside")).toStdString()).permissions(), outsideMode);
        QVERIFY(AppInstaller::removeTree(tree)); // nothing there: nothing to do
    }

    // Uses the moved and copied rows again, since both transfers have to get a read-only old copy
    // out of the way.
    void replacesAPreviousCopyWithReadOnlyFolders_data() { installsAndReplacesWholly_data(); }

    // Makes folders of the installed 1.0 read-only, the bundle folder included, and then installs
    // 2.0. The old copy must give up its place and also be deleted afterwards, which fails unless
    // its folders are made writable first.
    void replacesAPreviousCopyWithReadOnlyFolders() {
        QFETCH(bool, move);
        QTemporaryDir work;
        const QString root = work.filePath(QStringLiteral("Quorvane"));
        const AppInstaller::BundleTransfer transfer{move, AppInstaller::copyRegularFile};
        const QString first = makeBundle(work.filePath(QStringLiteral("one")), QStringLiteral("1.0"),
                                         {QStringLiteral("Contents/Resources/a.txt")});
        const auto installed = AppInstaller::installBundle(first, root, transfer);
        QVERIFY(installed.ok());
        // What an app may do to its own copy, or what an earlier client left.
        for (const char* folder : {"/Contents/Resources", "/Contents/MacOS", "/Contents", ""})
            fs::permissions((installed.value() + QString::fromUtf8(folder)).toStdString(), fs::perms(0555));

        const QString second = makeBundle(work.filePath(QStringLiteral("two")), QStringLiteral("2.0"));
        QVERIFY(AppInstaller::installBundle(second, root, transfer).ok());
        QCOMPARE(readFile(installed.value() + QStringLiteral("/Contents/Info.plist")), QByteArray("2.0"));
        // An old copy that was moved aside but could not be deleted would show up here as a hidden
        // entry.
        QCOMPARE(QDir(root).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                 QStringList{QStringLiteral("Notes Plus.app")});
    }

    // Only what no live run holds goes: a dead run's working folder, download and staging copies
    // (read-only ones too), never a live run's. A copy moved aside by a run that died before the
    // new one took its place goes back.
    void sweepsWhatDeadRunsLeft() {
        QTemporaryDir temporary;
        QTemporaryDir work;
        const QString root = work.filePath(QStringLiteral("Quorvane"));
        // sweepLeftovers takes no arguments, so the environment tells it where to look: TMPDIR for
        // working folders and downloads, the other variable for the install root.
        qputenv("TMPDIR", temporary.path().toLocal8Bit());
        qputenv("QUORVANE_INSTALL_ROOT", root.toLocal8Bit());
        const QDir temp(temporary.path());
        // Creates an empty lock file without holding it, which is the state a dead run leaves.
        // Returning the path lets the live cases below pass it straight to RunLock::acquire.
        const auto lockFile = [](const QString& path) {
            writeFile(path, {}, 0600);
            return path;
        };
        // Dead: their lock files are there and nobody holds them, or they have none.
        writeFile(temp.filePath(QStringLiteral("quorvane-install-a-1/extracted/A.app/Contents/x")), "x");
        lockFile(temp.filePath(QStringLiteral("quorvane-install-a-1/lock"))); // inside: earlier versions
        // With this folder read-only, the sweep cannot simply delete the file inside it.
        fs::permissions(temp.filePath(QStringLiteral("quorvane-install-a-1/extracted/A.app/Contents")).toStdString(),
                        fs::perms(0555));
        // Here the lock lies beside the working folder, so the sweep has to remove two entries:
        // the folder and its lock file.
        writeFile(temp.filePath(QStringLiteral("quorvane-install-c-3/quorvane-dl-C.zip")), "zip");
        lockFile(temp.filePath(QStringLiteral("quorvane-install-c-3.lock")));
        writeFile(temp.filePath(QStringLiteral("quorvane-install-d-4/extracted/D.app/Contents/x")), "no lock at all");
        // A loose download has no separate lock file. The zip itself is what a live run holds, as
        // with the LIVE one below.
        writeFile(temp.filePath(QStringLiteral("quorvane-dl-DEAD.zip")), "zip");
        // Run 1 left a staging and a previous copy, but its lock file is empty and names no
        // bundle. There is nowhere to put the previous copy back, so all three entries go.
        writeFile(root + QStringLiteral("/.quorvane-staging-1/Contents/Info.plist"), "1");
        writeFile(root + QStringLiteral("/.quorvane-previous-1/Contents/Info.plist"), "0");
        lockFile(root + QStringLiteral("/.quorvane-lock-1"));
        writeFile(root + QStringLiteral("/.quorvane-staging-2/Contents/Info.plist"), "no lock at all");
        // Run 4 died between its two renames. Its lock names Moved Aside.app, which is not in the
        // root, so the previous copy returns under that name and the staging copy is dropped.
        writeFile(root + QStringLiteral("/.quorvane-staging-4/Contents/Info.plist"), "new");
        writeFile(root + QStringLiteral("/.quorvane-previous-4/Contents/Info.plist"), "old");
        writeFile(root + QStringLiteral("/.quorvane-lock-4"), "Moved Aside.app", 0600);
        // Alive: held by this process.
        writeFile(temp.filePath(QStringLiteral("quorvane-install-b-2/extracted/B.app/Contents/x")), "x");
        // The result is kept in a variable so that it lives through the sweep. The sweep runs in
        // this same process and must still find the lock taken, so a lock that only conflicts
        // between processes would not do.
        const auto liveWork = RunLock::acquire(lockFile(temp.filePath(QStringLiteral("quorvane-install-b-2.lock"))));
        writeFile(temp.filePath(QStringLiteral("quorvane-install-e-5/extracted/E.app/Contents/x")), "x");
        // The lock inside the working folder, the earlier layout, protects its folder just as the
        // one beside it does.
        const auto liveEarlier = RunLock::acquire(lockFile(temp.filePath(QStringLiteral("quorvane-install-e-5/lock"))));
        writeFile(temp.filePath(QStringLiteral("quorvane-dl-LIVE.zip")), "zip");
        const auto liveDownload = RunLock::acquire(temp.filePath(QStringLiteral("quorvane-dl-LIVE.zip")));
        writeFile(root + QStringLiteral("/.quorvane-staging-3/Contents/Info.plist"), "3");
        const auto liveStaging = RunLock::acquire(lockFile(root + QStringLiteral("/.quorvane-lock-3")));
        // This and unrelated.txt carry none of the name prefixes the sweep looks for, and must
        // survive although nothing holds them.
        writeFile(root + QStringLiteral("/Kept.app/Contents/Info.plist"), "kept");
        writeFile(temp.filePath(QStringLiteral("unrelated.txt")), "kept");
        // If one of the locks had not been taken, the entries expected to survive would prove
        // nothing.
        QVERIFY(liveWork && liveEarlier && liveDownload && liveStaging);

        AppInstaller::sweepLeftovers();
        // entryList sorts by name, so the expected lists are in that order. Run b-2 shows two
        // entries because its lock lies beside the folder, and run e-5 one because its lock is
        // inside.
        QCOMPARE(temp.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                 (QStringList{QStringLiteral("quorvane-dl-LIVE.zip"), QStringLiteral("quorvane-install-b-2"),
                              QStringLiteral("quorvane-install-b-2.lock"), QStringLiteral("quorvane-install-e-5"),
                              QStringLiteral("unrelated.txt")}));
        QCOMPARE(QDir(root).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                 (QStringList{QStringLiteral(".quorvane-lock-3"), QStringLiteral(".quorvane-staging-3"),
                              QStringLiteral("Kept.app"), QStringLiteral("Moved Aside.app")}));
        // The text old shows that the copy moved aside was put back, and not the staging copy,
        // which says new.
        QCOMPARE(readFile(root + QStringLiteral("/Moved Aside.app/Contents/Info.plist")), QByteArray("old"));
        // Without this, later tests would get a temporary folder that is deleted when this test
        // ends.
        qunsetenv("TMPDIR");
        qunsetenv("QUORVANE_INSTALL_ROOT");
    }

    // While a run stages its copy, its lock names the bundle, which the sweep needs to put back a
    // copy moved aside when the run dies between its two renames.
    void lockNamesTheBundle() {
        QTemporaryDir work;
        const QString root = work.filePath(QStringLiteral("Quorvane"));
        const QString bundle = makeBundle(work.filePath(QStringLiteral("one")), QStringLiteral("1.0"));
        QByteArrayList notes;
        // The lock file is gone once the install is over, so it is read from inside the copier,
        // while the run is staging. Each file is then copied as usual so that the install
        // succeeds.
        const AppInstaller::FileCopier noteTheLock = [&](const fs::path& from, const fs::path& to) {
            for (const QString& lock :
                 QDir(root).entryList({QStringLiteral(".quorvane-lock-*")}, QDir::Files | QDir::Hidden))
                notes << readFile(root + u'/' + lock);
            return AppInstaller::copyRegularFile(from, to);
        };
        // Copying is chosen because the copier is the only way to look into a running install.
        const AppInstaller::BundleTransfer transfer{false, noteTheLock};
        QVERIFY(AppInstaller::installBundle(bundle, root, transfer).ok());
        QVERIFY(!notes.isEmpty());
        // The first note is taken before the first file is copied, so the name must already be in
        // the lock by then.
        QCOMPARE(notes.first(), QByteArray("Notes Plus.app"));
        QCOMPARE(QDir(root).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                 QStringList{QStringLiteral("Notes Plus.app")});
    }

    // A regular file stands where the parent folder should be, so the install root cannot be
    // created. This fails for root too, which permission bits would not ensure.
    void unwritableInstallFolder() {
        QTemporaryDir work;
        writeFile(work.filePath(QStringLiteral("file")), "not a folder");
        const QString root = work.filePath(QStringLiteral("file/Quorvane"));
        const QString bundle = makeBundle(work.filePath(QStringLiteral("one")), QStringLiteral("1.0"));
        const auto result = AppInstaller::installBundle(bundle, root);
        QVERIFY(!result.ok());
        // Only the beginning is compared, because the rest is the reason for the failure.
        QVERIFY2(result.error().message().startsWith(QStringLiteral("Install failed: Could not write to ") + root +
                                                     QStringLiteral("/Notes Plus.app. ")),
                 qPrintable(result.error().message()));
    }

    // Sets one origin attribute on a file deep in the bundle and another on the bundle folder
    // itself, so both the top folder and its contents have to be handled. An unrelated attribute
    // must stay.
    void stripsTheDownloadOrigin() {
        QTemporaryDir work;
        const QString bundle = makeBundle(work.path(), QStringLiteral("1.0"));
        const QByteArray file = QFile::encodeName(bundle + QStringLiteral("/Contents/Info.plist"));
        const QByteArray url("https://example.invalid/a.zip");
        // Setting the first attribute also serves as the probe: where the file system refuses it,
        // there is nothing to test.
        if (::setxattr(file.constData(), "user.xdg.origin.url", url.constData(), url.size(), 0) != 0)
            QSKIP("This file system keeps no user attributes.");
        ::setxattr(QFile::encodeName(bundle).constData(), "user.xdg.referrer.url", url.constData(), url.size(), 0);
        ::setxattr(file.constData(), "user.keep", "1", 1, 0);

        AppInstaller::stripDownloadOrigin(bundle);
        char buffer[256];
        // getxattr returns -1 for a missing attribute and otherwise the length of its value, which
        // is why the kept attribute, holding one character, gives 1 below.
        QCOMPARE(::getxattr(file.constData(), "user.xdg.origin.url", buffer, sizeof buffer), -1);
        QCOMPARE(::getxattr(QFile::encodeName(bundle).constData(), "user.xdg.referrer.url", buffer, sizeof buffer), -1);
        QCOMPARE(::getxattr(file.constData(), "user.keep", buffer, sizeof buffer), 1);
    }

    // In the path row each slash becomes an underscore, so ../../etc turns into .._.._etc, a
    // single name. Two dots alone would still mean the parent folder, so that slug is replaced by
    // app.
    void workingDirectoryNames_data() {
        QTest::addColumn<QString>("slug");
        QTest::addColumn<QString>("safe");
        QTest::newRow("plain") << QString::fromUtf8("notes-plus") << QString::fromUtf8("notes-plus");
        QTest::newRow("path") << QString::fromUtf8("../../etc") << QString::fromUtf8(".._.._etc");
        QTest::newRow("dots") << QString::fromUtf8("..") << QString::fromUtf8("app");
    }

    void workingDirectoryNames() {
        QFETCH(QString, slug);
        QFETCH(QString, safe);
        QCOMPARE(AppInstaller::safeFileName(slug), safe);
        const QString path = AppInstaller::workingDirectoryPath(slug);
        // The parent must be the temporary folder itself, which shows that even the slug ../../etc
        // cannot lead out of it.
        QCOMPARE(QFileInfo(path).path(), QDir::tempPath());
        QVERIFY(QFileInfo(path).fileName().startsWith(QStringLiteral("quorvane-install-") + safe + u'-'));
        // The same slug gives a new path on each call, so two runs for one app do not share a
        // working folder.
        QVERIFY(path != AppInstaller::workingDirectoryPath(slug));
    }
};

// Runs the slots without a GUI application, so no display is needed. The class is declared in a
// source file, which is why the moc output is included after it.
QTEST_GUILESS_MAIN(TestBundleInstall)
#include "tst_bundleinstall.moc"
