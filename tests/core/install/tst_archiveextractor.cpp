/*
 * Builds small zip archives in memory, unpacks them into temporary folders and checks both the
 * reported result and what is on disk. In most tests a ZipBuilder is filled, extract() writes it
 * out and runs ArchiveExtractor on it, and the returned Extraction keeps the folder alive for the
 * checks. Table rows that need different contents carry a function that adds entries to a builder
 * which already holds a valid bundle, so a refusal comes from the added entries. The damaged-file
 * tests call the extractor directly, because their bytes are not a finished zip. The link rule is
 * also tested by itself, on plain strings.
 */
#include "install/ArchiveExtractor.h"

#include "ZipBuilder.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

#include <atomic>
#include <filesystem>

namespace fs = std::filesystem;

using Entries = std::function<void(ZipBuilder&)>;
// Test tables store their values through Qt's meta-type system, so both types must be declared
// before addColumn() and QFETCH use them.
Q_DECLARE_METATYPE(Entries)
Q_DECLARE_METATYPE(ArchiveExtractor::Limits)

class TestArchiveExtractor : public QObject {
    Q_OBJECT

    struct Extraction {
        // Deletes the whole tree when the Extraction is destroyed, so a test must hold on to the
        // Extraction for as long as it looks at files.
        QTemporaryDir folder;
        // Must exist before written() is called, as the directory iterator throws on a missing
        // folder; extract() creates it.
        QString destination;
        // Starts as an error, so an extraction that was not assigned cannot pass for a success.
        Result<ArchiveExtractor::Bundle, AppInstallError> result{AppInstallError::installFailed({})};

        // Everything written, relative to the destination.
        QStringList written() const {
            QStringList paths;
            for (const auto& entry : fs::recursive_directory_iterator(destination.toStdString()))
                paths.append(QString::fromStdString(
                    entry.path().lexically_relative(destination.toStdString()).generic_string()));
            // Directory order is unspecified; sorting makes the list comparable with a fixed one.
            paths.sort();
            return paths;
        }
    };

    // Runs one archive through the extractor with the production limits and no cancel flag unless
    // a test passes its own. A failed extraction is not an error here: it is returned in `result`
    // for the test to judge.
    static std::unique_ptr<Extraction> extract(const ZipBuilder& zip, const QString& preferred = QStringLiteral("A"),
                                               const ArchiveExtractor::Limits& limits = {},
                                               const std::atomic<bool>* cancelled = nullptr) {
        auto extraction = std::make_unique<Extraction>();
        const QString archive = extraction->folder.filePath(QStringLiteral("a.zip"));
        // Two levels deep on purpose: an entry that climbs one step out lands in `work`, where
        // nothing but `extracted` belongs, and the archive itself lies outside `work` so that it
        // doesn't disturb that check.
        extraction->destination = extraction->folder.filePath(QStringLiteral("work/extracted"));
        QDir().mkpath(extraction->destination);
        if (!zip.write(archive))
            qFatal("could not write the test archive");
        // `result` is filled in after the folder exists, and the object is handed over by pointer,
        // so the paths in it stay valid for the caller.
        extraction->result =
            ArchiveExtractor::extractBundle(archive, extraction->destination, preferred, cancelled, limits);
        return extraction;
    }

    // Reads the entry itself and does not follow a link. The mask 07777 keeps the set-uid, set-gid
    // and sticky bits, so one that slipped through would show up in the comparison.
    static int modeOf(const QString& path) {
        return static_cast<int>(fs::symlink_status(path.toStdString()).permissions()) & 07777;
    }

private Q_SLOTS:
    void unpacksFilesFoldersLinksWithModesAndHashes() {
        ZipBuilder zip;
        // Covers a name with a space, a non-ASCII name, a leading `./`, an empty file and a
        // relative link in one archive.
        zip.addDirectory(QStringLiteral("My App.app"))
            .addFile(QStringLiteral("My App.app/Contents/MacOS/run"), "#!/bin/sh\n", 0755)
            .addFile(QStringLiteral("My App.app/Contents/Resources/Grüße.txt"), "hello", 0600)
            .addFile(QStringLiteral("./My App.app/Contents/empty"), {})
            .addSymlink(QStringLiteral("My App.app/Contents/current"), QStringLiteral("Resources"));
        // The preferred name is in lower case; the bundle must still be found, and its path must
        // keep the archive's spelling.
        const auto extraction = extract(zip, QStringLiteral("my app"));
        QVERIFY2(extraction->result.ok(),
                 extraction->result.ok() ? "" : qPrintable(extraction->result.error().message()));
        QCOMPARE(extraction->result.value().path, extraction->destination + QStringLiteral("/My App.app"));

        const QString bundle = extraction->destination + QStringLiteral("/My App.app/Contents");
        QCOMPARE(modeOf(bundle + QStringLiteral("/MacOS/run")), 0755);
        // The archive says 0600, but a file with no execute bit lands as 0644.
        QCOMPARE(modeOf(bundle + QStringLiteral("/Resources/Grüße.txt")), 0644);
        // symLinkTarget() gives an absolute path, so the relative `Resources` comes back joined to
        // the link's own folder.
        QCOMPARE(QFileInfo(bundle + QStringLiteral("/current")).symLinkTarget(), bundle + QStringLiteral("/Resources"));

        const ArchiveExtractor::ExtractedFiles& files = extraction->result.value().files;
        // The three regular files count; the folder entry and the link do not. Keys are relative
        // to the bundle, without `My App.app` or a leading `./`.
        QCOMPARE(files.size(), 3);
        const ArchiveExtractor::ExtractedFile greeting = files.value(QStringLiteral("Contents/Resources/Grüße.txt"));
        // The hash is lower-case hex text over the unpacked content, not raw digest bytes.
        QCOMPARE(greeting.sha256,
                 std::optional<QByteArray>(QCryptographicHash::hash("hello", QCryptographicHash::Sha256).toHex()));
        QCOMPARE(greeting.mode, 0600); // as the archive gave it, for the signature check
        // An empty file still gets a hash, that of zero bytes, so it differs from a file with no
        // hash at all.
        QCOMPARE(files.value(QStringLiteral("Contents/empty")).sha256,
                 std::optional<QByteArray>(QCryptographicHash::hash({}, QCryptographicHash::Sha256).toHex()));
    }

    // The archive's special bits never land, nor its folder modes; the umask applies.
    void normalisesModes_data() {
        // The expected disk mode follows one rule: 0755 for a folder or for a file with any
        // execute bit, 0644 for other files, and then the umask's bits are taken away.
        QTest::addColumn<bool>("folder");
        QTest::addColumn<int>("archiveMode");
        QTest::addColumn<int>("umask");
        QTest::addColumn<int>("diskMode");
        QTest::newRow("set-uid program") << false << 04755 << 022 << 0755;
        QTest::newRow("set-gid program") << false << 02711 << 022 << 0755;
        QTest::newRow("sticky file") << false << 01644 << 022 << 0644;
        QTest::newRow("world-writable file") << false << 0666 << 022 << 0644;
        // The group's execute bit alone is enough to count as a program: 0610 becomes 0755.
        QTest::newRow("group execute only") << false << 0610 << 022 << 0755;
        QTest::newRow("private file") << false << 0600 << 022 << 0644;
        QTest::newRow("world-writable folder") << true << 0777 << 022 << 0755;
        QTest::newRow("sticky world-writable folder") << true << 01777 << 022 << 0755;
        // The archive's 0555 would leave the owner unable to create files in the folder.
        QTest::newRow("read-only folder") << true << 0555 << 022 << 0755;
        // With umask 0 nothing is masked, so the 0755 here must come from the extractor itself.
        QTest::newRow("world-writable folder, umask 0") << true << 0777 << 0 << 0755;
        // 04777 has execute bits, so it starts as 0755; taking away 027 leaves 0750.
        QTest::newRow("program, umask 027") << false << 04777 << 027 << 0750;
        QTest::newRow("folder, umask 077") << true << 0777 << 077 << 0700;
    }

    void normalisesModes() {
        QFETCH(bool, folder);
        QFETCH(int, archiveMode);
        QFETCH(int, umask);
        QFETCH(int, diskMode);
        ZipBuilder zip;
        // The mode under test goes to both folders or to the file, and the other side gets a plain
        // 0755 so it cannot influence the outcome.
        zip.addDirectory(QStringLiteral("A.app"), folder ? archiveMode : 0755)
            .addDirectory(QStringLiteral("A.app/Contents"), folder ? archiveMode : 0755)
            .addFile(QStringLiteral("A.app/Contents/run"), "#!/bin/sh\n", folder ? 0755 : archiveMode);
        // The umask belongs to the whole process. It is restored right after the extraction,
        // before any check can return early and leave it changed for later tests.
        const mode_t previous = ::umask(static_cast<mode_t>(umask));
        const auto extraction = extract(zip);
        ::umask(previous);
        QVERIFY(extraction->result.ok());
        const QString bundle = extraction->result.value().path;
        if (folder) {
            QCOMPARE(modeOf(bundle), diskMode);
            QCOMPARE(modeOf(bundle + QStringLiteral("/Contents")), diskMode);
        } else {
            QCOMPARE(modeOf(bundle + QStringLiteral("/Contents/run")), diskMode);
            // The reported mode is the archive's own, cut to the permission bits and untouched by
            // the umask: 04777 is reported as 0777 even where the disk has 0750.
            QCOMPARE(extraction->result.value().files.value(QStringLiteral("Contents/run")).mode, archiveMode & 0777);
        }
    }

    void writesOnlyTheChosenBundle() {
        ZipBuilder zip;
        // Two decoys: this entry's name ends in `.app` but it is a file, and the next one sits in
        // a folder that is really called `Notes.app`, below `__MACOSX`. Neither may be taken for
        // the bundle.
        zip.addFile(QStringLiteral("__MACOSX/._Notes.app"), "resource fork")
            .addFile(QStringLiteral("__MACOSX/Notes.app/Contents/._Info.plist"), "resource fork")
            .addFile(QStringLiteral("Extras/readme.txt"), "read me")
            .addFile(QStringLiteral("Extras/Other.app/Contents/Info.plist"), "other")
            .addFile(QStringLiteral("Notes.app/Contents/Info.plist"), "<plist/>")
            .addFile(QStringLiteral("Notes.app/Contents/MacOS/a"), "#!/bin/sh\n", 0755);
        const auto extraction = extract(zip, QStringLiteral("notes"));
        QVERIFY(extraction->result.ok());
        QCOMPARE(extraction->result.value().path, extraction->destination + QStringLiteral("/Notes.app"));
        // The archive has no folder entries, so `Contents` and `MacOS` must be created from the
        // file paths. The full list also proves that `Extras` and `__MACOSX` left nothing behind.
        QCOMPARE(extraction->written(), (QStringList{QStringLiteral("Notes.app"), QStringLiteral("Notes.app/Contents"),
                                                     QStringLiteral("Notes.app/Contents/Info.plist"),
                                                     QStringLiteral("Notes.app/Contents/MacOS"),
                                                     QStringLiteral("Notes.app/Contents/MacOS/a")}));
        QCOMPARE(extraction->result.value().files.size(), 2);

        ZipBuilder none;
        // A folder without the `.app` ending is not a bundle. The zip is readable, so the error is
        // invalidArchive and not an unzip message.
        none.addFile(QStringLiteral("Notes/readme.txt"), "no bundle");
        const auto nothing = extract(none);
        QCOMPARE(nothing->result.error(), AppInstallError::of(AppInstallError::Kind::invalidArchive));
        QCOMPARE(nothing->written(), QStringList());
    }

    // Refused from the entry list, before anything is written.
    void boundsTheArchive_data() {
        QTest::addColumn<Entries>("entries");
        QTest::addColumn<ArchiveExtractor::Limits>("limits");
        QTest::addColumn<QString>("message");
        // Tiny limits let the rows cross a bound with small archives. A limit is the largest value
        // still allowed, so the rows go just past it.
        ArchiveExtractor::Limits small;
        small.entries = 5;
        small.entrySize = 1000;
        small.total = 3000;
        // The test adds `Info.plist` first, so these 100,000 files make 100,001 entries, one more
        // than the default limit.
        QTest::newRow("100,001 entries") << Entries([](ZipBuilder& z) {
            for (int i = 0; i < 100'000; ++i)
                z.addFile(QStringLiteral("A.app/Contents/f%1").arg(i), {});
        }) << ArchiveExtractor::Limits{} << QStringLiteral("the archive holds more than 100,000 entries.");
        // Five folders and `Info.plist` make six entries. They lie outside the bundle, which shows
        // that entries which would not be written count as well.
        QTest::newRow("too many entries") << Entries([](ZipBuilder& z) {
            for (int i = 0; i < 5; ++i)
                z.addDirectory(QStringLiteral("junk/%1").arg(i));
        }) << small << QStringLiteral("the archive holds more than 5 entries.");
        QTest::newRow("entry too large") << Entries([](ZipBuilder& z) {
            z.addFile(QStringLiteral("A.app/Contents/big"), QByteArray(1001, 'x'));
        }) << small << QStringLiteral("A.app/Contents/big is larger than 1,000 bytes.");
        // Each file is exactly at the 1,000-byte entry limit and passes it. Together with the 8
        // bytes of `Info.plist` they reach 3,008, and it takes the file outside the bundle to get
        // past 3,000.
        QTest::newRow("total too large") << Entries([](ZipBuilder& z) {
            z.addFile(QStringLiteral("A.app/one"), QByteArray(1000, 'x'))
                .addFile(QStringLiteral("A.app/two"), QByteArray(1000, 'y'))
                .addFile(QStringLiteral("junk/three"), QByteArray(1000, 'z'));
        }) << small << QStringLiteral("the archive unpacks to more than 3,000 bytes.");
        // 4 MiB of zeros is 4,194,304 bytes, so the ratio is exceeded as long as the zip is
        // smaller than about 20,971 bytes; a run of zeros deflates far below that.
        QTest::newRow("bomb by ratio") << Entries([](ZipBuilder& z) {
            z.addFile(QStringLiteral("A.app/Contents/zeros"), QByteArray(4 << 20, '\0'));
        }) << ArchiveExtractor::Limits{}
                                       << QStringLiteral("the archive unpacks to more than 200 times its size.");
        // The ratio covers the whole archive, including folders the extractor would skip.
        QTest::newRow("bomb outside the bundle")
            << Entries([](ZipBuilder& z) { z.addFile(QStringLiteral("__MACOSX/zeros"), QByteArray(4 << 20, '\0')); })
            << ArchiveExtractor::Limits{} << QStringLiteral("the archive unpacks to more than 200 times its size.");
        // 6 bytes for `A.app/`, four times 251 and a final 20 make 1,030. Single names stay at
        // 250, below the usual file system limit of 255, so the path length is what gets refused.
        QTest::newRow("path longer than 1,024 bytes") << Entries([](ZipBuilder& z) {
            z.addFile(QStringLiteral("A.app/") + (QString(250, u'n') + u'/').repeated(4) + QString(20, u'f'), "x");
        }) << ArchiveExtractor::Limits{} << QStringLiteral("an entry’s path is longer than 1,024 bytes.");
        // `A.app` and 64 folders named `d` make 65 levels above the file.
        QTest::newRow("65 folders deep") << Entries([](ZipBuilder& z) {
            z.addFile(QStringLiteral("A.app/") + QStringLiteral("d/").repeated(64) + u'f', "x");
        }) << ArchiveExtractor::Limits{} << QStringLiteral("an entry lies deeper than 64 folders.");
    }

    void boundsTheArchive() {
        QFETCH(Entries, entries);
        QFETCH(ArchiveExtractor::Limits, limits);
        QFETCH(QString, message);
        ZipBuilder zip;
        // Gives every row a valid bundle, so a refusal cannot be put down to a missing one. It
        // also counts towards the limits.
        zip.addFile(QStringLiteral("A.app/Contents/Info.plist"), "<plist/>");
        entries(zip);
        const auto extraction = extract(zip, QStringLiteral("A"), limits);
        QVERIFY(!extraction->result.ok());
        QCOMPARE(extraction->result.error().message(), QStringLiteral("Install failed: unzip: ") + message);
        QCOMPARE(extraction->written(), QStringList());
    }

    void stopsWhenCancelled() {
        ZipBuilder zip;
        zip.addFile(QStringLiteral("A.app/Contents/Info.plist"), "<plist/>");
        // Set before the extraction starts, so the extractor has to look at the flag before it
        // writes its first entry.
        const std::atomic<bool> cancelled{true};
        const auto extraction = extract(zip, QStringLiteral("A"), {}, &cancelled);
        // Cancelling has its own error kind, which lets a caller tell it from a failed unpack.
        QCOMPARE(extraction->result.error(), AppInstallError::of(AppInstallError::Kind::cancelled));
        QCOMPARE(extraction->written(), QStringList());
    }

    // An empty message means that the wording is left open and any unzip error will do.
    void refusesWhatWouldLeaveTheFolder_data() {
        QTest::addColumn<Entries>("entries");
        QTest::addColumn<QString>("message");
        QTest::newRow("parent path") << Entries([](ZipBuilder& z) { z.addFile(QStringLiteral("../evil"), "x"); })
                                     << QStringLiteral("Install failed: unzip: ../evil would be written outside the "
                                                       "destination.");
        // Starts inside the bundle, but the two `..` parts undo `A.app` and then leave the
        // destination, so looking at the start of the path is not enough.
        QTest::newRow("parent inside a path")
            << Entries([](ZipBuilder& z) { z.addFile(QStringLiteral("A.app/../../evil"), "x"); })
            << QStringLiteral("Install failed: unzip: A.app/../../evil would be written outside the destination.");
        QTest::newRow("absolute path") << Entries([](ZipBuilder& z) {
            z.addFile(QStringLiteral("/tmp/quorvane-evil"), "x");
        }) << QStringLiteral("Install failed: unzip: /tmp/quorvane-evil would be written outside the destination.");
        QTest::newRow("absolute link") << Entries([](ZipBuilder& z) {
            z.addSymlink(QStringLiteral("A.app/etc"), QStringLiteral("/etc"));
        }) << QStringLiteral("Install failed: unzip: A.app/etc links outside the destination.");
        // The target is read from the link's folder: the first `..` goes from `A.app` to the
        // destination, the second leaves it.
        QTest::newRow("link that climbs out")
            << Entries([](ZipBuilder& z) { z.addSymlink(QStringLiteral("A.app/up"), QStringLiteral("../../outside")); })
            << QStringLiteral("Install failed: unzip: A.app/up links outside the destination.");
        // Taken as text, `B/../..` goes from `A.app` to `A.app/B`, back, and then to the
        // destination, which `..` alone may reach. It is refused because `B` could itself be a
        // link, and `..` would then lead to the parent of wherever it points.
        QTest::newRow("link that climbs after a name")
            << Entries([](ZipBuilder& z) { z.addSymlink(QStringLiteral("A.app/x"), QStringLiteral("B/../..")); })
            << QStringLiteral("Install failed: unzip: A.app/x links outside the destination.");
        // The link is harmless by itself, since `real` lies inside the bundle. Writing through it
        // is refused all the same, so a file lands only at the path its entry states.
        QTest::newRow("write through a link") << Entries([](ZipBuilder& z) {
            z.addDirectory(QStringLiteral("A.app/real"))
                .addSymlink(QStringLiteral("A.app/alias"), QStringLiteral("real"))
                .addFile(QStringLiteral("A.app/alias/file"), "x");
        }) << QString();
        // A second entry must not replace the first, whose content has already been hashed and
        // reported.
        QTest::newRow("same file twice") << Entries([](ZipBuilder& z) {
            z.addFile(QStringLiteral("A.app/f"), "one").addFile(QStringLiteral("A.app/f"), "two");
        }) << QStringLiteral("Install failed: unzip: A.app/f appears twice.");
    }

    void refusesWhatWouldLeaveTheFolder() {
        QFETCH(Entries, entries);
        QFETCH(QString, message);
        ZipBuilder zip;
        zip.addFile(QStringLiteral("A.app/Contents/Info.plist"), "<plist/>");
        entries(zip);
        const auto extraction = extract(zip);
        QVERIFY(!extraction->result.ok());
        const QString actual = extraction->result.error().message();
        if (message.isEmpty())
            QVERIFY2(actual.startsWith(QStringLiteral("Install failed: unzip: ")), qPrintable(actual));
        else
            QCOMPARE(actual, message);
        // Nothing landed beside the destination.
        const QStringList besides = QDir(extraction->folder.filePath(QStringLiteral("work")))
                                        .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
        // Both `../evil` and `A.app/../../evil` would end up in `work`. Hidden entries are listed
        // too, so a dot file would not go unnoticed.
        QCOMPARE(besides, QStringList{QStringLiteral("extracted")});
        // One level further up, for a path that climbs twice.
        QVERIFY(!QFileInfo::exists(extraction->folder.filePath(QStringLiteral("evil"))));
        QVERIFY(!QFileInfo::exists(QStringLiteral("/tmp/quorvane-evil")));
    }

    void damagedArchive_data() {
        QTest::addColumn<QByteArray>("bytes");
        // What a download may hold when a server answers with an error page.
        QTest::newRow("not a zip") << QByteArray("<html>Not found</html>");
        // Zero bytes must be reported as an unzip failure too, not taken for an archive that
        // happens to have no entries.
        QTest::newRow("empty file") << QByteArray();
    }

    void damagedArchive() {
        QFETCH(QByteArray, bytes);
        QTemporaryDir folder;
        const QString archive = folder.filePath(QStringLiteral("a.zip"));
        QFile file(archive);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        // Closing flushes the bytes to disk before the extractor opens the file by its path.
        file.close();
        const auto result = ArchiveExtractor::extractBundle(archive, folder.path(), QStringLiteral("A"));
        QVERIFY(!result.ok());
        QVERIFY2(result.error().message().startsWith(QStringLiteral("Install failed: unzip: ")),
                 qPrintable(result.error().message()));
    }

    void truncatedArchive() {
        QTemporaryDir folder;
        const QString archive = folder.filePath(QStringLiteral("a.zip"));
        ZipBuilder zip;
        zip.addFile(QStringLiteral("A.app/big"), QByteArray(200000, 'q'));
        QVERIFY(zip.write(archive));
        QFile file(archive);
        // A zip keeps its directory of entries at the end, so cutting off the second half takes
        // that away while the start still looks like a zip.
        QVERIFY(file.resize(file.size() / 2));
        // A separate folder keeps the output apart from the archive.
        QDir().mkpath(folder.filePath(QStringLiteral("out")));
        const auto result =
            ArchiveExtractor::extractBundle(archive, folder.filePath(QStringLiteral("out")), QStringLiteral("A"));
        QVERIFY(!result.ok());
        QVERIFY(result.error().message().startsWith(QStringLiteral("Install failed: unzip: ")));
    }

    // Both paths are plain text relative to the destination; no file needs to exist. The target is
    // followed from the folder that holds the link.
    void linkStaysInside_data() {
        QTest::addColumn<QString>("link");
        QTest::addColumn<QString>("target");
        QTest::addColumn<bool>("inside");
        QTest::newRow("sibling") << QString::fromUtf8("A.app/Contents/x") << QString::fromUtf8("Resources") << true;
        QTest::newRow("up then down") << QString::fromUtf8("A.app/Contents/MacOS/x")
                                      << QString::fromUtf8("../Resources/y") << true;
        // From `A.app`, one `..` reaches the destination itself, which still counts as inside.
        QTest::newRow("up to the root") << QString::fromUtf8("A.app/x") << QString::fromUtf8("..") << true;
        QTest::newRow("dot parts") << QString::fromUtf8("A.app/x") << QString::fromUtf8("./y/./z") << true;
        QTest::newRow("above the root") << QString::fromUtf8("A.app/x") << QString::fromUtf8("../..") << false;
        // This link already lies at the top, so its first `..` leaves.
        QTest::newRow("at the root, up") << QString::fromUtf8("x") << QString::fromUtf8("..") << false;
        // An absolute target is refused whatever it names, even if it looks like the bundle.
        QTest::newRow("absolute") << QString::fromUtf8("A.app/x") << QString::fromUtf8("/A.app") << false;
        QTest::newRow("empty") << QString::fromUtf8("A.app/x") << QString::fromUtf8("") << false;
        // From `A.app/Contents` this would come out at `A.app`, well inside, yet a `..` after a
        // name is refused because that name may be a link.
        QTest::newRow("up after a name") << QString::fromUtf8("A.app/Contents/x") << QString::fromUtf8("y/../..")
                                         << false;
    }

    void linkStaysInside() {
        QFETCH(QString, link);
        QFETCH(QString, target);
        QFETCH(bool, inside);
        QCOMPARE(ArchiveExtractor::linkStaysInside(link, target), inside);
    }
};

QTEST_GUILESS_MAIN(TestArchiveExtractor)
#include "tst_archiveextractor.moc"
