// The table of contents of a zip read from its last bytes alone, and multipart/byteranges answers
// read as they arrive in pieces: what range requests bring back, well-formed or not.
#include "ZipBuilder.h"

#include "install/MultipartRanges.h"
#include "install/ZipDirectory.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

namespace {
// Writes a small archive with one entry of each kind, a folder, files and a link, and reads it
// back into memory. The temporary folder is gone on return, so the tests work on these bytes
// alone.
QByteArray archiveBytes() {
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("a.zip"));
    ZipBuilder()
        .addDirectory(QStringLiteral("A.app/Contents"))
        .addFile(QStringLiteral("A.app/Contents/Info.plist"), QByteArray(3000, 'p'))
        .addFile(QStringLiteral("A.app/Contents/MacOS/run"), "#!/bin/sh\n", 0755)
        .addSymlink(QStringLiteral("A.app/Contents/link"), QStringLiteral("MacOS/run"))
        .write(path);
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

// Zip stores numbers with the low byte first: 0xfff0 becomes f0 ff. It overwrites in place, so the
// length of the archive and all other offsets stay as they are.
void putU16(QByteArray& data, qsizetype at, quint16 value) {
    data[at] = static_cast<char>(value & 0xff);
    data[at + 1] = static_cast<char>(value >> 8);
}
} // namespace

class TestZipDirectory : public QObject {
    Q_OBJECT

    QByteArray m_archive = archiveBytes();

private Q_SLOTS:
    // Follows the way a reader with only range requests would go: the tail gives the place of the
    // directory, the directory gives the entries, and each entry leads to its local header and
    // from there to its data.
    void readsTheEntries() {
        // The full size is passed along with the tail because the offsets in a zip count from the
        // start of the file, not from the start of the tail.
        const auto location = ZipDirectory::locate(m_archive.right(ZipDirectory::tailSize), m_archive.size());
        QVERIFY(location);
        const auto entries =
            ZipDirectory::read(QByteArrayView(m_archive).sliced(location->offset, location->size), *location);
        QVERIFY(entries);
        QMap<QString, ZipDirectory::Kind> kinds;
        for (const ZipDirectory::Entry& entry : *entries) {
            kinds.insert(QString::fromUtf8(entry.name), entry.kind());
            // The local header has its own lengths for the name and the extra field, which may
            // differ from those in the directory. Only the header itself tells where the data
            // begins, and the result counts from that header.
            const auto offset =
                ZipDirectory::dataOffset(QByteArrayView(m_archive).sliced(entry.localHeaderOffset), entry);
            QVERIFY(offset);
            if (entry.name.endsWith("MacOS/run")) {
                QCOMPARE(*entry.unixMode() & 0777, 0755u);
                // Method 0 means stored, and only then are the bytes in the archive those of the
                // file. Otherwise they are compressed and cannot be compared directly.
                if (entry.method == 0)
                    QCOMPARE(m_archive.mid(entry.localHeaderOffset + *offset, entry.size), QByteArray("#!/bin/sh\n"));
            }
        }
        QCOMPARE(kinds.value(QStringLiteral("A.app/Contents/Info.plist")), ZipDirectory::Kind::file);
        QCOMPARE(kinds.value(QStringLiteral("A.app/Contents/link")), ZipDirectory::Kind::link);
        // The name of a folder entry may end in a slash or not; both are accepted, and the nested
        // lookup below takes whichever is there.
        QVERIFY(kinds.contains(QStringLiteral("A.app/Contents/")) || kinds.contains(QStringLiteral("A.app/Contents")));
        QCOMPARE(kinds.value(QStringLiteral("A.app/Contents/"), kinds.value(QStringLiteral("A.app/Contents"))),
                 ZipDirectory::Kind::folder);
    }

    // What it does not read is nothing, never a guess.
    void refusesBrokenLayouts_data() {
        QTest::addColumn<QString>("damage");
        QTest::newRow("end record cut") << QStringLiteral("cut end");
        QTest::newRow("another entry count") << QStringLiteral("count");
        QTest::newRow("directory past its end") << QStringLiteral("size");
        QTest::newRow("comment longer than the rest") << QStringLiteral("comment");
        QTest::newRow("not a zip") << QStringLiteral("garbage");
    }
    void refusesBrokenLayouts() {
        QFETCH(QString, damage);
        QByteArray archive = m_archive;
        // The end record takes 22 bytes when the archive has no comment, so it starts here and its
        // fields can be reached by fixed offsets.
        const qsizetype end = archive.size() - 22;
        // Within the end record, 8 and 10 hold the two entry counts, 12 the size of the directory
        // and 20 the length of the comment. The count becomes 7 where four entries were added, the
        // size at least 65520 bytes, far more than this archive has, and the comment claims 40
        // bytes where none follow.
        if (damage == u"cut end")
            archive.chop(5);
        else if (damage == u"count")
            putU16(archive, end + 10, 7), putU16(archive, end + 8, 7);
        else if (damage == u"size")
            putU16(archive, end + 12, 0xfff0);
        else if (damage == u"comment")
            putU16(archive, end + 20, 40);
        else
            archive = QByteArray(500, 'x');
        const auto location = ZipDirectory::locate(archive, archive.size());
        // Damage may be noticed at any of three points: no location is found, the location reaches
        // past the end, or the directory cannot be read. Each of them counts as a refusal.
        if (!location)
            return;
        // The bounds are tested first because sliced must not be asked for bytes beyond the end of
        // the view.
        QVERIFY(location->offset + location->size > archive.size() ||
                !ZipDirectory::read(QByteArrayView(archive).sliced(location->offset, location->size), *location));
    }

    void readsMultipartInAnyPieces_data() {
        QTest::addColumn<int>("pieceSize");
        // Pieces of one byte break the body at every possible place, inside delimiters and header
        // lines too; 4096 hands it over in one go.
        for (const int size : {1, 2, 7, 31, 4096})
            QTest::addRow("pieces of %d", size) << size;
    }
    void readsMultipartInAnyPieces() {
        QFETCH(int, pieceSize);
        // The text before the first delimiter and after the last must be ignored, and the header
        // name appears in both spellings because case does not count. Ranges include their last
        // byte, so 5-9 is five bytes.
        const QByteArray body =
            "preamble\r\n--xyz\r\nContent-Type: application/zip\r\nContent-Range: bytes 5-9/100\r\n\r\n"
            "abcde\r\n--xyz\r\ncontent-range: bytes 50-51/100\r\n\r\nXY\r\n--xyz--\r\nepilogue";
        MultipartRanges parts("xyz", 100);
        QByteArray file(100, '.');
        // Replaces as many bytes as it gets, so the buffer keeps its 100 bytes and each part lands
        // at its own offset.
        const auto sink = [&file](qint64 offset, QByteArrayView data) {
            file.replace(offset, data.size(), data.toByteArray());
            return true;
        };
        for (qsizetype i = 0; i < body.size(); i += pieceSize)
            QVERIFY(parts.add(QByteArrayView(body).sliced(i, std::min<qsizetype>(pieceSize, body.size() - i)), sink));
        QVERIFY(parts.isComplete());
        QCOMPARE(file.mid(5, 5), QByteArray("abcde"));
        QCOMPARE(file.mid(50, 2), QByteArray("XY"));
        // 100 less the 5 and 2 bytes of the parts leaves 93 dots, so nothing was written anywhere
        // else.
        QCOMPARE(file.count('.'), 93);
    }

    void refusesMalformedMultipart_data() {
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("another file size") << QByteArray("--xyz\r\nContent-Range: bytes 0-1/99\r\n\r\nab\r\n--xyz--");
        QTest::newRow("no range") << QByteArray("--xyz\r\nContent-Type: x\r\n\r\nab\r\n--xyz--");
        // No blank line ever ends this head, so the parser has to give up by itself and not keep
        // collecting.
        QTest::newRow("endless head") << QByteArray("--xyz\r\n") + QByteArray(20000, 'h');
        QTest::newRow("range past the end") << QByteArray("--xyz\r\nContent-Range: bytes 90-120/100\r\n\r\nab");
        // A delimiter that ends where the head's bound does: the head can take no more bytes, and
        // must not wait for them for ever.
        for (const int preamble : {8186, 8187, 8188, 8189}) {
            // The part itself is well-formed; only its position leads to the refusal. A preamble
            // of 8187 bytes and the 5 of --xyz end at 8192, and the four rows step across that
            // point one byte at a time.
            QTest::addRow("delimiter after a preamble of %d bytes", preamble)
                << QByteArray(preamble, 'p') + "--xyz\r\nContent-Range: bytes 0-1/100\r\n\r\nab\r\n--xyz--";
        }
    }
    void refusesMalformedMultipart() {
        QFETCH(QByteArray, body);
        MultipartRanges parts("xyz", 100);
        // The sink accepts whatever it is given, so a refusal can only come from the parser.
        QVERIFY(!parts.add(body, [](qint64, QByteArrayView) { return true; }));
        QVERIFY(!parts.isComplete());
    }

    // The type is recognised in any case, other parameters before the boundary are skipped, and
    // quotes are taken off, which is how a boundary can contain a space. Another type, or no
    // boundary at all, gives nothing.
    void readsTheBoundary() {
        QCOMPARE(MultipartRanges::boundary("multipart/byteranges; boundary=abc"), QByteArray("abc"));
        QCOMPARE(MultipartRanges::boundary("Multipart/ByteRanges; charset=x; boundary=\"a b\""), QByteArray("a b"));
        QVERIFY(!MultipartRanges::boundary("application/zip"));
        QVERIFY(!MultipartRanges::boundary("multipart/byteranges"));
    }
};

QTEST_GUILESS_MAIN(TestZipDirectory)
#include "tst_zipdirectory.moc"
