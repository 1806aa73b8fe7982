/*
 * Builds small folder trees in temporary folders and checks what TreeHashes finds in them: the
 * hash and mode of each file, the kind of each entry, and the space the tree takes on disk. The
 * expected hashes come from the bytes that were written and the expected sizes from lstat, so the
 * results are held against an independent source. Each test makes its own tree and leaves nothing
 * for the next. Modes matter throughout: they are part of the result, and taking them away is how
 * the unreadable cases are made.
 */
#include "install/TreeHashes.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

namespace fs = std::filesystem;

namespace {
// Makes the parent folders as well. The mode is set only after the data is written and the file
// closed, so that the umask has no say in it and even a file without any permissions can be filled
// first.
void writeFile(const QString& path, const QByteArray& data, fs::perms mode = static_cast<fs::perms>(0644)) {
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    // A QVERIFY would only return from this helper and let the test go on without its file, so a
    // failed open ends the whole run.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        qFatal("cannot write %s", qPrintable(path));
    file.write(data);
    file.close();
    fs::permissions(path.toStdString(), mode);
}

// In hex, because that is the form the hashes under test are compared in.
QByteArray sha256Of(const QByteArray& data) {
    return QCryptographicHash::hash(data, QCryptographicHash::Sha256).toHex();
}

// Files of every size class the hashing passes through: empty, one piece, many pieces, not a
// multiple of a piece.
QByteArray bytes(qsizetype size, char seed) {
    QByteArray data(size, Qt::Uninitialized);
    // The i / 977 term keeps the blocks apart. i * 31 alone repeats every 256 bytes, so each block
    // of 256 KB would be the same and swapped blocks would go unnoticed. With it, byte 262144 gets
    // seed + 268, which is seed + 12 in a char, where byte 0 has seed.
    for (qsizetype i = 0; i < size; ++i)
        data[i] = char(seed + i * 31 + i / 977);
    return data;
}
} // namespace

class TestTreeHashes : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Every regular file, by its path inside the tree, with its hash and mode; links, folders and
    // other kinds are listed by the walk and never hashed or followed.
    void hashesEveryFileOnce() {
        QTemporaryDir folder;
        const QString root = folder.filePath(QStringLiteral("Tree.app"));
        const QString outside = folder.filePath(QStringLiteral("outside.txt"));
        // Real content behind a link that leads out of the tree: if the link were followed, one
        // file too many would be found.
        writeFile(outside, "not in the tree");
        // The sizes are 120, 0, 786449 (three blocks of 256 KB and 17 bytes), exactly one block,
        // and 5. One name has letters outside ASCII and one begins with a dot, so neither may be
        // lost on the way.
        const QList<std::pair<QString, QByteArray>> files = {
            {QStringLiteral("Contents/Info.plist"), bytes(120, 'a')},
            {QStringLiteral("Contents/MacOS/run"), bytes(0, 'b')},
            {QStringLiteral("Contents/Resources/big.bin"), bytes(3 * 256 * 1024 + 17, 'c')},
            {QStringLiteral("Contents/Resources/deep/er/still/Ünïcode name.txt"), bytes(256 * 1024, 'd')},
            {QStringLiteral(".hidden"), bytes(5, 'e')},
        };
        for (const auto& [path, data] : files)
            writeFile(root + u'/' + path, data);
        // Has to come after the loop, which writes each file with 0644.
        fs::permissions((root + QStringLiteral("/Contents/MacOS/run")).toStdString(), static_cast<fs::perms>(0755));
        QDir().mkpath(root + QStringLiteral("/Contents/Empty"));
        fs::create_symlink(outside.toStdString(), (root + QStringLiteral("/Contents/Outside")).toStdString());
        // A relative link to a folder beside it. Following it would list big.bin a second time
        // under Alias.
        fs::create_symlink("Resources", (root + QStringLiteral("/Contents/Alias")).toStdString());
        // Opening a pipe for reading waits until someone writes to it, so code that tried to hash
        // this one would hang.
        QCOMPARE(::mkfifo(QFile::encodeName(root + QStringLiteral("/Contents/pipe")).constData(), 0644), 0);

        const auto hashes = TreeHashes::of(root);
        QVERIFY(hashes);
        // The same count, together with each path being found below, means that nothing else was
        // hashed.
        QCOMPARE(hashes->size(), files.size());
        for (const auto& [path, data] : files) {
            QVERIFY2(hashes->contains(path), qPrintable(path));
            // A missing hash turns into an empty array and fails the comparison, where reading an
            // empty optional would be undefined.
            QCOMPARE(hashes->value(path).sha256.value_or(QByteArray()), sha256Of(data));
            QCOMPARE(hashes->value(path).mode, path == u"Contents/MacOS/run" ? 0755 : 0644);
        }

        const auto entries = TreeHashes::walk(root);
        QVERIFY(entries);
        QHash<QString, TreeHashes::Entry::Kind> kinds;
        for (const TreeHashes::Entry& entry : *entries) {
            // Asked before the insert, because a second entry with the same path would silently
            // replace the first and the count at the end would not show it.
            QVERIFY2(!kinds.contains(QString::fromStdString(entry.relative)), entry.relative.c_str());
            kinds.insert(QString::fromStdString(entry.relative), entry.kind);
        }
        using Kind = TreeHashes::Entry::Kind;
        QCOMPARE(kinds.value(QStringLiteral("Contents/Outside")), Kind::link);
        QCOMPARE(kinds.value(QStringLiteral("Contents/Alias")), Kind::link);
        QCOMPARE(kinds.value(QStringLiteral("Contents/pipe")), Kind::other);
        QCOMPARE(kinds.value(QStringLiteral("Contents/Empty")), Kind::folder);
        QCOMPARE(kinds.value(QStringLiteral("Contents/Resources/deep/er/still")), Kind::folder);
        // Nothing is reached through the links.
        QVERIFY(!kinds.contains(QStringLiteral("Contents/Alias/big.bin")));
        // The 10 are seven folders (Contents, MacOS, Resources, deep, er, still, Empty), two links
        // and the pipe. The root itself is not among the entries.
        QCOMPARE(kinds.size(), files.size() + 10);
    }

    void missingOrUnreadableTreesGiveNothing_data() {
        QTest::addColumn<QString>("shape");
        QTest::newRow("no such folder") << QStringLiteral("missing");
        QTest::newRow("a file, not a folder") << QStringLiteral("file");
        QTest::newRow("a folder inside that cannot be read") << QStringLiteral("closed folder");
        QTest::newRow("a file inside that cannot be read") << QStringLiteral("closed file");
    }

    void missingOrUnreadableTreesGiveNothing() {
        QFETCH(QString, shape);
        if (shape.startsWith(u"closed") && ::geteuid() == 0)
            QSKIP("root reads what its modes forbid");
        QTemporaryDir folder;
        const QString root = folder.filePath(QStringLiteral("Tree.app"));
        if (shape == u"file")
            writeFile(root, "a file");
        if (shape == u"closed folder") {
            writeFile(root + QStringLiteral("/Contents/Resources/a.txt"), "a");
            // The file inside is written first, since nothing can be created in the folder once
            // its permissions are gone.
            fs::permissions((root + QStringLiteral("/Contents/Resources")).toStdString(), fs::perms::none);
        }
        if (shape == u"closed file")
            writeFile(root + QStringLiteral("/Contents/a.txt"), "a", fs::perms::none);
        // One unreadable part makes the whole answer empty. A partial map would look like a tree
        // with fewer files.
        QVERIFY(!TreeHashes::of(root));
        // Listing a file does not require reading it, so the closed file is no reason for the walk
        // to fail and this row leaves it out.
        if (shape != u"closed file")
            QVERIFY(!TreeHashes::walk(root));
        // The folder is opened again so that QTemporaryDir can delete what is in it.
        if (shape == u"closed folder")
            fs::permissions((root + QStringLiteral("/Contents/Resources")).toStdString(), fs::perms::owner_all);
    }

    void diskBytesCountsEveryBlock() {
        QTemporaryDir folder;
        const QString root = folder.filePath(QStringLiteral("Tree.app"));
        writeFile(root + QStringLiteral("/Contents/a.bin"), bytes(100'000, 'a'));
        writeFile(root + QStringLiteral("/Contents/Sub/b.bin"), bytes(50'000, 'b'));
        qint64 expected = 0;
        // The empty string stands for the root. Folders take up blocks of their own, so all three
        // are added along with the two files.
        for (const QString& path : {QString(), QStringLiteral("/Contents"), QStringLiteral("/Contents/a.bin"),
                                    QStringLiteral("/Contents/Sub"), QStringLiteral("/Contents/Sub/b.bin")}) {
            struct stat status {};
            QCOMPARE(::lstat(QFile::encodeName(root + path).constData(), &status), 0);
            // st_blocks counts units of 512 bytes, whatever the block size of the file system.
            // With blocks of 4096 bytes, 100,000 bytes fill 25 of them, or 102,400 bytes, and show
            // up as 200 units.
            expected += qint64(status.st_blocks) * 512;
        }
        QCOMPARE(TreeHashes::diskBytes(root), expected);
        // A folder that does not exist takes no space; it is not an error.
        QCOMPARE(TreeHashes::diskBytes(folder.filePath(QStringLiteral("missing"))), 0);
    }
};

QTEST_GUILESS_MAIN(TestTreeHashes)
#include "tst_treehashes.moc"
