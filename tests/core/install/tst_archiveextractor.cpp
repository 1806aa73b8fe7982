#include "install/ArchiveExtractor.h"

#include "ZipBuilder.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <filesystem>

namespace fs = std::filesystem;

using Entries = std::function<void(ZipBuilder&)>;
Q_DECLARE_METATYPE(Entries)

class TestArchiveExtractor : public QObject {
    Q_OBJECT

    struct Extraction {
        QTemporaryDir folder;
        QString destination;
        Result<ArchiveExtractor::FileHashes, AppInstallError> result{AppInstallError::installFailed({})};
    };

    static std::unique_ptr<Extraction> extract(const ZipBuilder& zip) {
        auto extraction = std::make_unique<Extraction>();
        const QString archive = extraction->folder.filePath(QStringLiteral("a.zip"));
        extraction->destination = extraction->folder.filePath(QStringLiteral("work/extracted"));
        QDir().mkpath(extraction->destination);
        if (!zip.write(archive))
            qFatal("could not write the test archive");
        extraction->result = ArchiveExtractor::extract(archive, extraction->destination);
        return extraction;
    }

private Q_SLOTS:
    void unpacksFilesFoldersLinksWithModesAndHashes() {
        ZipBuilder zip;
        zip.addDirectory(QStringLiteral("My App.app"))
            .addFile(QStringLiteral("My App.app/Contents/MacOS/run"), "#!/bin/sh\n", 0755)
            .addFile(QStringLiteral("My App.app/Contents/Resources/Grüße.txt"), "hello", 0600)
            .addFile(QStringLiteral("./My App.app/Contents/empty"), {})
            .addSymlink(QStringLiteral("My App.app/Contents/current"), QStringLiteral("Resources"));
        const auto extraction = extract(zip);
        QVERIFY2(extraction->result.ok(),
                 extraction->result.ok() ? "" : qPrintable(extraction->result.error().message()));

        const QString bundle = extraction->destination + QStringLiteral("/My App.app/Contents");
        const auto mode = [](const QString& path) {
            return static_cast<int>(fs::symlink_status(path.toStdString()).permissions()) & 0777;
        };
        QCOMPARE(mode(bundle + QStringLiteral("/MacOS/run")), 0755);
        QCOMPARE(mode(bundle + QStringLiteral("/Resources/Grüße.txt")), 0600);
        QCOMPARE(QFileInfo(bundle + QStringLiteral("/current")).symLinkTarget(), bundle + QStringLiteral("/Resources"));

        const ArchiveExtractor::FileHashes& hashes = extraction->result.value();
        QCOMPARE(hashes.size(), 3);
        QCOMPARE(hashes.value(QStringLiteral("My App.app/Contents/Resources/Grüße.txt")),
                 QCryptographicHash::hash("hello", QCryptographicHash::Sha256).toHex());
        QCOMPARE(hashes.value(QStringLiteral("My App.app/Contents/empty")),
                 QCryptographicHash::hash({}, QCryptographicHash::Sha256).toHex());
    }

    void refusesWhatWouldLeaveTheFolder_data() {
        QTest::addColumn<Entries>("entries");
        QTest::addColumn<QString>("message");
        QTest::newRow("parent path") << Entries([](ZipBuilder& z) { z.addFile(QStringLiteral("../evil"), "x"); })
                                     << QStringLiteral("Install failed: unzip: ../evil would be written outside the "
                                                       "destination.");
        QTest::newRow("parent inside a path")
            << Entries([](ZipBuilder& z) { z.addFile(QStringLiteral("A.app/../../evil"), "x"); })
            << QStringLiteral("Install failed: unzip: A.app/../../evil would be written outside the destination.");
        QTest::newRow("absolute path") << Entries([](ZipBuilder& z) {
            z.addFile(QStringLiteral("/tmp/quorvane-evil"), "x");
        }) << QStringLiteral("Install failed: unzip: /tmp/quorvane-evil would be written outside the destination.");
        QTest::newRow("absolute link") << Entries([](ZipBuilder& z) {
            z.addSymlink(QStringLiteral("A.app/etc"), QStringLiteral("/etc"));
        }) << QStringLiteral("Install failed: unzip: A.app/etc links outside the destination.");
        QTest::newRow("link that climbs out")
            << Entries([](ZipBuilder& z) { z.addSymlink(QStringLiteral("A.app/up"), QStringLiteral("../../outside")); })
            << QStringLiteral("Install failed: unzip: A.app/up links outside the destination.");
        QTest::newRow("link that climbs after a name")
            << Entries([](ZipBuilder& z) { z.addSymlink(QStringLiteral("A.app/x"), QStringLiteral("B/../..")); })
            << QStringLiteral("Install failed: unzip: A.app/x links outside the destination.");
        QTest::newRow("write through a link") << Entries([](ZipBuilder& z) {
            z.addDirectory(QStringLiteral("A.app/real"))
                .addSymlink(QStringLiteral("A.app/alias"), QStringLiteral("real"))
                .addFile(QStringLiteral("A.app/alias/file"), "x");
        }) << QString();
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
        QCOMPARE(besides, QStringList{QStringLiteral("extracted")});
        QVERIFY(!QFileInfo::exists(extraction->folder.filePath(QStringLiteral("evil"))));
        QVERIFY(!QFileInfo::exists(QStringLiteral("/tmp/quorvane-evil")));
    }

    void damagedArchive_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("not a zip") << QByteArray("<html>Not found</html>");
        QTest::newRow("empty file") << QByteArray();
    }

    void damagedArchive() {
        QFETCH(QByteArray, bytes);
        QTemporaryDir folder;
        const QString archive = folder.filePath(QStringLiteral("a.zip"));
        QFile file(archive);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        file.close();
        const auto result = ArchiveExtractor::extract(archive, folder.path());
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
        QVERIFY(file.resize(file.size() / 2));
        QDir().mkpath(folder.filePath(QStringLiteral("out")));
        const auto result = ArchiveExtractor::extract(archive, folder.filePath(QStringLiteral("out")));
        QVERIFY(!result.ok());
        QVERIFY(result.error().message().startsWith(QStringLiteral("Install failed: unzip: ")));
    }

    void linkStaysInside_data() {
        QTest::addColumn<QString>("link");
        QTest::addColumn<QString>("target");
        QTest::addColumn<bool>("inside");
        QTest::newRow("sibling") << QString::fromUtf8("A.app/Contents/x") << QString::fromUtf8("Resources") << true;
        QTest::newRow("up then down") << QString::fromUtf8("A.app/Contents/MacOS/x")
                                      << QString::fromUtf8("../Resources/y") << true;
        QTest::newRow("up to the root") << QString::fromUtf8("A.app/x") << QString::fromUtf8("..") << true;
        QTest::newRow("dot parts") << QString::fromUtf8("A.app/x") << QString::fromUtf8("./y/./z") << true;
        QTest::newRow("above the root") << QString::fromUtf8("A.app/x") << QString::fromUtf8("../..") << false;
        QTest::newRow("at the root, up") << QString::fromUtf8("x") << QString::fromUtf8("..") << false;
        QTest::newRow("absolute") << QString::fromUtf8("A.app/x") << QString::fromUtf8("/A.app") << false;
        QTest::newRow("empty") << QString::fromUtf8("A.app/x") << QString::fromUtf8("") << false;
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
