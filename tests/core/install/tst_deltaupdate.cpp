// Updates that fetch only the changed members of the new archive: every update compared with what a
// full install of the same archive gives, and every failure of the partial path ending in a full
// download or in a refusal that keeps the installed copy. Archives are real zips, signed by a test
// publisher and served by quorvane-service with its range, multipart and fault handling.
#include "InstallFixture.h"
#include "TestPublisher.h"
#include "ZipBuilder.h"

#include "install/DownloadResume.h"
#include "install/InstallSteps.h"

#include <QDirIterator>
#include <QJsonArray>
#include <QJsonDocument>
#include <QRandomGenerator>

#include <sys/stat.h>

#include <functional>

namespace {
const QString slug = QStringLiteral("delta-fixture");
const QString appName = QStringLiteral("Delta Fixture");
// Together 12 × 40 KiB, or 480 KiB, of random bytes that hardly compress, so a member takes about
// its full size in the archive and leaving it out of a download shows.
constexpr int payloadFiles = 12;
constexpr qsizetype payloadBytes = 40 * 1024;

// Everything a tree holds: type, mode, and the bytes or the link's target.
QMap<QString, QString> treeOf(const QString& root) {
    // Keyed by the path relative to the root, so trees in two different install folders compare
    // equal when their contents do.
    QMap<QString, QString> tree;
    // Hidden and System bring in dotfiles, broken links and special files, which would otherwise
    // drop out of the comparison unnoticed. Links to folders are listed but not entered.
    QDirIterator it(root, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        // lstat() describes the link itself where stat() would describe its target.
        const QString path = it.next();
        struct stat status {};
        ::lstat(QFile::encodeName(path).constData(), &status);
        // The octal number holds the type bits as well as the permissions: a plain file with mode
        // 644 gives "100644 ", followed by its hash. Folders keep the number alone.
        QString description = QString::number(status.st_mode, 8) + u' ';
        if (S_ISLNK(status.st_mode)) {
            // A link's own mode means nothing.
            description = QStringLiteral("link -> ") +
                          QString::fromStdString(std::filesystem::read_symlink(path.toStdString()).string());
        } else if (S_ISREG(status.st_mode)) {
            QFile file(path);
            file.open(QIODevice::ReadOnly);
            description +=
                QString::fromLatin1(QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256).toHex());
        }
        tree.insert(QDir(root).relativeFilePath(path), description);
    }
    return tree;
}

// The same seed gives the same bytes, which is how an unchanged file comes out identical in two
// versions. The size has to be a multiple of 4, because whole 32-bit words are filled and a
// remainder would stay uninitialised: 40960 bytes are 10240 words, 5000 are 1250.
QByteArray randomBytes(qsizetype size, quint32 seed) {
    QRandomGenerator generator(seed);
    QByteArray bytes(size, Qt::Uninitialized);
    generator.fillRange(reinterpret_cast<quint32*>(bytes.data()), size / 4);
    return bytes;
}

// Makes missing parent folders and replaces the file instead of writing into it, so a link at the
// path is not followed and an old mode does not survive. The chmod makes the mode independent of
// the umask. False means that the file could not be opened, fully written or given its mode.
bool writeFile(const QString& path, const QByteArray& bytes, int mode = 0644) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile::remove(path);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        return false;
    file.close();
    return ::chmod(QFile::encodeName(path).constData(), static_cast<mode_t>(mode)) == 0;
}

// Changes the bundle of the second version before it is signed.
using Change = std::function<void(const QString& bundle)>;

// Starts with a slash, to be appended to a bundle's path: payload(3) ends in Payload/part-3.bin.
QString payload(int index) {
    return QStringLiteral("/Contents/Resources/Payload/part-%1.bin").arg(index);
}
} // namespace

// A test installs a first version, publishes a second one and installs over the first, then judges
// two things: the archive requests the service logged, and the installed tree against that of a
// full install. The service, its request log and the version counter live on through all tests, so
// helpers work with what was added since they began, and installFirstVersion() wipes the install
// folder instead of relying on an earlier test.
class TestDeltaUpdate : public QObject {
    Q_OBJECT

    InstallFixture m_fixture;
    TestPublisher m_publisher;
    // Its key is left out of the accepted ones in initTestCase(), so archives signed with it must
    // be refused.
    TestPublisher m_stranger;
    QTemporaryDir m_work;
    // Separate from the fixture's install folder, so the full install used for comparison never
    // touches the copy under test.
    QTemporaryDir m_referenceRoot;
    // Raised before use, so the first archive is 1.1 and each later one is higher than the one
    // before, also across tests.
    int m_version = 0;

    QString bundlePath(const QString& root) const { return root + u'/' + appName + QStringLiteral(".app"); }

    // The first version's bundle: payload files, an executable, a link.
    QString writeFirstVersion(const QString& folder) const {
        // The bundle says 1.0 whatever version it is offered as, so Info.plist stays the same
        // between two archives unless a change edits it.
        const QString bundle = TestPublisher::writeBundle(folder, appName, QStringLiteral("1.0"));
        // Seeds 1 to 12 are the same on every call, so two published versions share their payload
        // except where a change rewrites it.
        for (int i = 0; i < payloadFiles; ++i)
            writeFile(bundle + payload(i), randomBytes(payloadBytes, static_cast<quint32>(i + 1)));
        // Not executable here, so that the row with a changed mode can turn 644 into 755.
        writeFile(bundle + QStringLiteral("/Contents/Resources/tool.sh"), "#!/bin/sh\nexit 0\n", 0644);
        std::filesystem::create_symlink("Payload/part-0.bin",
                                        (bundle + QStringLiteral("/Contents/Resources/current.bin")).toStdString());
        return bundle;
    }

    // A signed archive of the bundle, served as the app's next version; the shelf then offers it.
    QString publish(const Change& change, const TestPublisher& publisher, const Change& afterSigning = {}) {
        // A new folder per version is needed because create_symlink() throws when the link already
        // exists.
        const QString folder = m_work.filePath(QStringLiteral("v%1").arg(++m_version));
        const QString bundle = writeFirstVersion(folder);
        // Runs before signing, so the signed list describes the changed bundle and the result is a
        // valid update.
        if (change)
            change(bundle);
        if (!publisher.sign(bundle))
            return {};
        // Runs after signing, so the archive carries files that its own signed list contradicts.
        if (afterSigning)
            afterSigning(bundle);
        const QString zip = folder + QStringLiteral(".zip");
        if (!ZipBuilder().addTree(bundle, appName + QStringLiteral(".app")).write(zip))
            return {};
        QFile file(zip);
        file.open(QIODevice::ReadOnly);
        const QString version = QStringLiteral("1.%1").arg(m_version);
        const auto answer =
            m_fixture.service.control(QStringLiteral("archive-upload"),
                                      {{QStringLiteral("slug"), slug},
                                       {QStringLiteral("name"), appName},
                                       {QStringLiteral("version"), version},
                                       {QStringLiteral("archive"), QString::fromLatin1(file.readAll().toBase64())}});
        // An empty string stands for failure, as in the earlier returns; callers check for it.
        return answer ? version : QString();
    }

    // The log covers the service's whole run, so callers note its length beforehand and use the
    // entries after that.
    QJsonArray archiveRequests() {
        return m_fixture.service.get(QStringLiteral("control/state")).json().value(u"archiveRequests").toArray();
    }

    // Installs the shelf's version; the archive requests it made.
    QJsonArray install(InstallFixture::Outcome& outcome) {
        // With 5 entries before and 8 after, entries 5 to 7 belong to this install.
        const qsizetype before = archiveRequests().size();
        outcome = m_fixture.install(slug);
        const QJsonArray all = archiveRequests();
        QJsonArray during;
        for (qsizetype i = before; i < all.size(); ++i)
            during.append(all.at(i));
        return during;
    }

    // The tree a full install of the shelf's version gives, in an install folder of its own.
    QMap<QString, QString> fullInstallTree() {
        // Without an installed copy there is nothing to take members from, so the whole archive is
        // fetched. Those requests land in the same log, so a test has to collect its own before
        // calling this.
        AppInstaller::removeTree(m_referenceRoot.path());
        const auto outcome = m_fixture.installInto(m_referenceRoot.path(), slug);
        if (!outcome.result.ok())
            return {{QStringLiteral("failed"), outcome.result.error().message()}};
        return treeOf(bundlePath(m_referenceRoot.path()));
    }

    // Installs the first version afresh.
    void installFirstVersion() {
        // Starts from an empty folder, since an earlier test or row may have left a later version
        // installed.
        AppInstaller::removeTree(m_fixture.installRoot());
        QVERIFY(!publish({}, m_publisher).isEmpty());
        const auto outcome = m_fixture.install(slug);
        QVERIFY2(outcome.result.ok(), messageOf(outcome.result));
    }

    // Status 206 is required beside the range, because a service that ignores ranges answers 200
    // with the whole archive. An empty list passes too.
    static bool fetchedOnlyRanges(const QJsonArray& requests) {
        return std::all_of(requests.begin(), requests.end(), [](const QJsonValue& request) {
            return !request.toObject().value(u"range").toString().isEmpty() &&
                   request.toObject().value(u"status").toInt() == 206;
        });
    }
    // Looks at the last request alone; range requests before it are expected, as the partial path
    // is tried first.
    static bool endedWithWholeArchive(const QJsonArray& requests) {
        return !requests.isEmpty() && requests.last().toObject().value(u"range").toString().isEmpty() &&
               requests.last().toObject().value(u"status").toInt() == 200;
    }

private Q_SLOTS:
    void initTestCase() {
        QVERIFY2(m_fixture.start(), qPrintable(m_fixture.service.errorString()));
        QVERIFY(m_publisher.isValid() && m_stranger.isValid());
        // The service's own key stays in the list next to the test publisher's.
        qputenv("QUORVANE_PUBLISHER_KEYS",
                (m_fixture.service.publisherKey() + u',' + m_publisher.publicKey()).toLatin1());
        // Turns any requested pause into none, so retries do not slow the tests.
        m_fixture.pauses = [](std::chrono::milliseconds) { return std::chrono::milliseconds(0); };
    }
    // Faults stay set in the service until cleared and would otherwise reach the next row.
    void cleanup() { QVERIFY(m_fixture.service.clearFaults()); }

    void installsWhatAFullInstallGives_data() {
        QTest::addColumn<Change>("change");
        QTest::addColumn<bool>("fetchesNothing");
        // Same path, size and mode with other bytes, so the hash alone tells the versions apart.
        QTest::newRow("one file changed")
            << Change([](const QString& b) { writeFile(b + payload(3), randomBytes(payloadBytes, 1000)); }) << false;
        // One file lies in a folder the installed copy lacks, the other in a folder it already
        // has.
        QTest::newRow("files added") << Change([](const QString& b) {
            writeFile(b + QStringLiteral("/Contents/Resources/New/added-1.bin"), randomBytes(5000, 7));
            writeFile(b + QStringLiteral("/Contents/Resources/added-2.txt"), "new\n");
        }) << false;
        // Files that are gone from the new version must not be carried over from the installed
        // copy.
        QTest::newRow("files removed") << Change([](const QString& b) {
            QFile::remove(b + payload(5));
            QFile::remove(b + payload(6));
        }) << false;
        // The old link has to go first, as create_symlink() does not replace one.
        QTest::newRow("a link changed") << Change([](const QString& b) {
            QFile::remove(b + QStringLiteral("/Contents/Resources/current.bin"));
            std::filesystem::create_symlink("Payload/part-1.bin",
                                            (b + QStringLiteral("/Contents/Resources/current.bin")).toStdString());
        }) << false;
        // The bytes can come from the installed copy, but the mode has to come from the new
        // version.
        QTest::newRow("a mode changed") << Change([](const QString& b) {
            ::chmod(QFile::encodeName(b + QStringLiteral("/Contents/Resources/tool.sh")).constData(), 0755);
        }) << false;
        // An empty function, which publish() skips: the archive has a new version number and the
        // same contents.
        QTest::newRow("nothing changed") << Change() << false;
        // Seeds 500 to 511 do not meet the first version's 1 to 12, so no payload file can be
        // reused, though the sizes are equal.
        QTest::newRow("everything changed") << Change([](const QString& b) {
            for (int i = 0; i < payloadFiles; ++i)
                writeFile(b + payload(i), randomBytes(payloadBytes, static_cast<quint32>(500 + i)));
            writeFile(b + QStringLiteral("/Contents/Resources/tool.sh"), "#!/bin/sh\nexit 1\n", 0644);
            writeFile(b + QStringLiteral("/Contents/Resources/About.txt"), "other\n");
            QFile plist(b + QStringLiteral("/Contents/Info.plist"));
            plist.open(QIODevice::ReadOnly);
            const QByteArray text =
                plist.readAll().replace("</dict>", "\t<key>Build</key>\n\t<string>2</string>\n</dict>");
            // Closed first, because writeFile() removes this file and writes a new one at its
            // path.
            plist.close();
            writeFile(plist.fileName(), text);
        }) << false;
    }
    void installsWhatAFullInstallGives() {
        QFETCH(Change, change);
        installFirstVersion();
        QVERIFY(!publish(change, m_publisher).isEmpty());

        InstallFixture::Outcome outcome;
        // Collected before fullInstallTree() runs, whose whole-archive request would otherwise
        // count as part of this update.
        const QJsonArray requests = install(outcome);
        QVERIFY2(outcome.result.ok(), messageOf(outcome.result));
        QVERIFY2(fetchedOnlyRanges(requests), QJsonDocument(requests).toJson().constData());
        // A progress text with " needed" shows that the partial path was really taken; equal trees
        // alone would also come from a full download.
        const auto needed =
            std::find_if(outcome.reports.begin(), outcome.reports.end(),
                         [](const AppInstallProgress& r) { return r.phase.contains(QStringLiteral(" needed")); });
        QVERIFY(needed != outcome.reports.end());
        QVERIFY2(needed->phase.startsWith(QStringLiteral("Downloading… · ")), qPrintable(needed->phase));

        const QMap<QString, QString> tree = treeOf(bundlePath(m_fixture.installRoot()));
        QCOMPARE(tree, fullInstallTree());
        QCOMPARE(m_fixture.temporaryLeftovers(), QStringList());
    }

    // An installed file changed since its install (same size, other bytes) is fetched, not taken:
    // the installed copy's own list only says which files to try.
    void fetchesWhatChangedInTheInstalledCopy() {
        installFirstVersion();
        const QString installed = bundlePath(m_fixture.installRoot());
        // The installed copy's list still has the old hash of part 4, and the new version has that
        // same hash, so trusting the list would keep these wrong bytes. Part 3 changes in the
        // archive, so both have to be fetched.
        QVERIFY(writeFile(installed + payload(4), randomBytes(payloadBytes, 4242)));
        QVERIFY(
            !publish([](const QString& b) { writeFile(b + payload(3), randomBytes(payloadBytes, 1000)); }, m_publisher)
                 .isEmpty());
        InstallFixture::Outcome outcome;
        const QJsonArray requests = install(outcome);
        QVERIFY2(outcome.result.ok(), messageOf(outcome.result));
        QVERIFY2(fetchedOnlyRanges(requests), QJsonDocument(requests).toJson().constData());
        QCOMPARE(treeOf(installed), fullInstallTree());
    }

    // What the partial path cannot use ends in the whole archive, fetched once; a refused archive
    // leaves the installed copy as it was.
    void fallsBackToTheWholeArchive_data() {
        QTest::addColumn<QString>("fault");
        QTest::addColumn<bool>("tampered");
        QTest::addColumn<bool>("strangerSigned");
        QTest::addColumn<bool>("installs");
        // Columns: the fault, whether a file is spoiled after signing, whether the stranger signs,
        // and whether the install succeeds. The two rows with a bad archive end in refusal; those
        // with a service fault end in a good install.
        QTest::newRow("member differs from the signed list") << QString() << true << false << false;
        QTest::newRow("signed list does not verify") << QString() << false << true << false;
        QTest::newRow("service ignores ranges") << QStringLiteral("download-ignore-range") << false << false << true;
        QTest::newRow("ETag changes between requests")
            << QStringLiteral("download-etag-change") << false << false << true;
        QTest::newRow("connection drops in the ranges") << QStringLiteral("download-drop") << false << false << true;
    }
    void fallsBackToTheWholeArchive() {
        QFETCH(QString, fault);
        QFETCH(bool, tampered);
        QFETCH(bool, strangerSigned);
        QFETCH(bool, installs);
        installFirstVersion();
        // Kept to show later that a refused archive changed nothing.
        const QMap<QString, QString> before = treeOf(bundlePath(m_fixture.installRoot()));
        // Several files, so that some lie outside the archive's end that comes with its directory.
        const Change change = [](const QString& b) {
            // Parts 2, 7 and 10 get seeds 79, 84 and 87.
            for (const int i : {2, 7, 10})
                writeFile(b + payload(i), randomBytes(payloadBytes, static_cast<quint32>(77 + i)));
        };
        // Seed 78 differs from the 79 that part 2 was signed with, at the same size, so just the
        // hash disagrees with the signed list.
        const Change spoil = [tampered](const QString& b) {
            if (tampered)
                writeFile(b + payload(2), randomBytes(payloadBytes, 78));
        };
        QVERIFY(!publish(change, strangerSigned ? m_stranger : m_publisher, spoil).isEmpty());
        // This fault is set from the progress handler, because it must hit the fetch of the
        // members and not the reading of the directory before it. The others hold from the start.
        const bool dropping = fault == u"download-drop";
        if (!fault.isEmpty() && !dropping)
            QVERIFY(m_fixture.service.setFault(fault));

        InstallFixture::Outcome outcome;
        QJsonArray requests;
        if (dropping) {
            // Once the changed members are about to be fetched: their answer breaks off.
            bool set = false;
            // The same cut of the log as in install(), which cannot be used here because the fault
            // needs a progress handler of its own.
            const qsizetype before = archiveRequests().size();
            AppInstallProgressHandler handler = [&](const AppInstallProgress& progress) {
                outcome.reports.append(progress);
                if (!set && progress.phase.contains(QStringLiteral(" needed"))) {
                    // The text may be reported more than once, and setting the fault again would
                    // break the whole download too.
                    set = true;
                    // Breaks off once, so the whole download that follows can succeed.
                    m_fixture.service.setFault(fault, {{QStringLiteral("after"), 100}, {QStringLiteral("times"), 1}});
                }
            };
            const auto result = TaskRunner::run(
                AppInstaller::install(slug, appName, m_fixture.token, *m_fixture.client, m_fixture.context(), handler),
                120000);
            QVERIFY(result);
            outcome.result = *result;
            // Without this, a run that never reached the ranges would pass without testing the
            // drop.
            QVERIFY(set);
            const QJsonArray all = archiveRequests();
            for (qsizetype i = before; i < all.size(); ++i)
                requests.append(all.at(i));
        } else {
            requests = install(outcome);
        }

        QVERIFY2(endedWithWholeArchive(requests), QJsonDocument(requests).toJson().constData());
        // One request for the whole archive; an answer with all of it to a range request is cut at once.
        const qsizetype whole = std::count_if(requests.begin(), requests.end(), [](const QJsonValue& request) {
            return request.toObject().value(u"range").toString().isEmpty();
        });
        // A second whole download would not mend a refused archive, so it is not tried again even
        // when the install fails.
        QCOMPARE(whole, 1);
        if (installs) {
            QVERIFY2(outcome.result.ok(), messageOf(outcome.result));
            QCOMPARE(treeOf(bundlePath(m_fixture.installRoot())), fullInstallTree());
        } else {
            QVERIFY(!outcome.result.ok());
            // The whole archive is held to the same signed list and keys, so falling back is no
            // way round a bad signature or member.
            QCOMPARE(outcome.result.error().kind(), AppInstallError::Kind::invalidArchive);
            QCOMPARE(treeOf(bundlePath(m_fixture.installRoot())), before);
        }
        // Holds for success and refusal alike: no partial download or staging folder stays behind.
        QCOMPARE(m_fixture.temporaryLeftovers(), QStringList());
    }
};

QTEST_GUILESS_MAIN(TestDeltaUpdate)
#include "tst_deltaupdate.moc"
