// Archives and downloads no honest publisher makes, installed over a copy already in place: each
// refused one leaves the install folder as it was and no working file behind; the accepted ones
// land without the archive's special bits or loose folder modes.
#include "ArchiveServer.h"
#include "TaskRunner.h"
#include "TestNetwork.h"
#include "TestPublisher.h"
#include "ZipBuilder.h"

#include "install/AppInstall.h"
#include "install/AppInstaller.h"
#include "install/DownloadResume.h"
#include "install/InstallSteps.h"
#include "platform/Clock.h"
#include "platform/DiskSpace.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

#include <filesystem>
#include <functional>

namespace fs = std::filesystem;

namespace {
// Makes the archive (or the answer) of a test row from the signed bundle's folder.
using AnswerMaker = std::function<ArchiveServer::Answer(const QString& bundle)>;

// Goes through a file because ZipBuilder writes to a path. During the tests the temporary folder
// lies inside m_temp and is gone again on return, as verifyNoWorkingFiles needs. A failed write
// ends the whole run: the macros that fail a test return nothing and so do not fit a function with
// a result.
QByteArray zipBytes(const ZipBuilder& zip) {
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("a.zip"));
    if (!zip.write(path))
        qFatal("could not write the test archive");
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

// The second field is the length announced to the client; here it agrees with the body.
ArchiveServer::Answer plainAnswer(const QByteArray& body) {
    return {body, body.size(), false};
}

// Returns the builder and not the bytes, so that a row can add entries or change modes before the
// archive is written.
ZipBuilder bundleZip(const QString& bundle) {
    ZipBuilder zip;
    zip.addTree(bundle, QStringLiteral("Notes.app"));
    return zip;
}

// Every path under `folder` with its type, mode and content hash.
QStringList snapshot(const QString& folder) {
    // A missing folder gives an empty list, since the iterator would throw on it. A file's line
    // reads like "Notes.app/Contents/x 644" and its hash; links are not followed and, like
    // folders, get no hash. Times are not part of it.
    QStringList lines;
    if (!QFileInfo::exists(folder))
        return lines;
    for (const auto& entry : fs::recursive_directory_iterator(folder.toStdString())) {
        const fs::file_status status = entry.symlink_status();
        QString line = QString::fromStdString(entry.path().lexically_relative(folder.toStdString()).generic_string()) +
                       QStringLiteral(" %1").arg(static_cast<int>(status.permissions()) & 07777, 0, 8);
        if (fs::is_regular_file(status)) {
            QFile file(QString::fromStdString(entry.path().string()));
            file.open(QIODevice::ReadOnly);
            line += u' ' +
                    QString::fromLatin1(QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256).toHex());
        }
        lines.append(line);
    }
    // The iterator promises no order, so two snapshots are comparable only once sorted.
    lines.sort();
    return lines;
}

// The mask 07777 keeps the set-uid, set-gid and sticky bits beside the nine permission bits, so
// 04755 does not read as 0755.
int modeOf(const QString& path) {
    return static_cast<int>(fs::symlink_status(path.toStdString()).permissions()) & 07777;
}
} // namespace

// Qt Test stores table cells as QVariant, which needs these types declared before addColumn and
// QFETCH can use them.
Q_DECLARE_METATYPE(AnswerMaker)
Q_DECLARE_METATYPE(std::optional<QString>)

class TestHostileArchives : public QObject {
    Q_OBJECT

    QTemporaryDir m_temp;
    // Holds the install folder and the source bundles. They are kept out of m_temp, which becomes
    // TMPDIR, so that verifyNoWorkingFiles can demand that m_temp is entirely empty.
    QTemporaryDir m_work;
    TestPublisher m_publisher;
    // Its key is trusted only while onePublisherPerBundleName runs.
    TestPublisher m_otherPublisher;
    ArchiveServer m_server;
    // Numbers the bundle folders, so that two bundles of the same version never share one.
    int m_bundles = 0;

    QString installRoot() const { return m_work.filePath(QStringLiteral("Quorvane")); }
    // A body longer than announced is asked for again; without waiting here.
    InstallContext context() const {
        return {installRoot(), Clock::system(), DiskSpace::system(),
                [](std::chrono::milliseconds) { return std::chrono::milliseconds(0); }};
    }

    // A fresh signed bundle "Notes.app" of `version`, with `extra` files, in its own folder.
    QString signedBundle(const QString& version, const std::function<void(const QString&)>& extra = {}) {
        const QString folder = m_work.filePath(QStringLiteral("bundles/%1-%2").arg(version).arg(++m_bundles));
        const QString bundle = TestPublisher::writeBundle(folder, QStringLiteral("Notes"), version);
        // Runs before signing, so that the signature covers the extra files and a refusal cannot
        // come from a broken signature.
        if (extra)
            extra(bundle);
        if (!m_publisher.sign(bundle))
            qFatal("could not sign the test bundle");
        return bundle;
    }

    // Takes the whole path from download to installed copy. A run that does not finish within two
    // minutes becomes an ordinary error with its own text, so callers that compare messages fail
    // on it instead of taking it for the refusal they expect.
    Result<QString, AppInstallError> installFromServer(const std::optional<QString>& offeredVersion = std::nullopt,
                                                       const QString& slug = QStringLiteral("notes"),
                                                       const QString& name = QStringLiteral("Notes")) {
        auto result = TaskRunner::run(AppInstaller::installArchive(slug, name, m_server.url(), context(), {},
                                                                   testNetwork(), nullptr, offeredVersion),
                                      120000);
        return result ? *result : AppInstallError::installFailed(QStringLiteral("did not finish"));
    }

    // Two places are searched: the temporary folder must be empty, and the install folder may hold
    // no name that starts with a dot. The second check matters because a hidden leftover there
    // would sit next to the installed app.
    void verifyNoWorkingFiles() {
        QCOMPARE(QDir(m_temp.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList());
        for (const QString& entry :
             QDir(installRoot()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden))
            QVERIFY2(!entry.startsWith(u'.'), qPrintable(entry));
    }

private Q_SLOTS:
    void initTestCase() {
        // Moves the standard locations to test folders; without it, init would delete the
        // Publishers records of the real user.
        QStandardPaths::setTestModeEnabled(true);
        QVERIFY(m_publisher.isValid());
        QVERIFY(m_otherPublisher.isValid());
        QVERIFY(m_server.start());
        // Set after m_temp and m_work were made, which therefore lie in the system's usual place;
        // later temporary files go into m_temp.
        qputenv("TMPDIR", m_temp.path().toLocal8Bit());
        qputenv("QUORVANE_INSTALL_ROOT", installRoot().toLocal8Bit());
        qputenv("QUORVANE_PUBLISHER_KEYS", m_publisher.publicKey().toLatin1());
        ::umask(022);
    }

    void init() {
        // The copy in place that every refused archive must leave alone, and nothing recorded
        // about which app of the shelf put it there.
        QDir(installRoot()).removeRecursively();
        QDir(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
             QStringLiteral("/Quorvane/Publishers"))
            .removeRecursively();
        // Installed straight from the folder, not through the server, so no slug is tied to this
        // copy. At 1.0 it is older than the 2.0 archives served later.
        QVERIFY(AppInstaller::installBundle(signedBundle(QStringLiteral("1.0")), installRoot()).ok());
    }

    // Each row holds a function and not an archive: the archive is built when its row runs, so the
    // table does not carry them all at once.
    void refusedAndNothingChanges_data() {
        QTest::addColumn<AnswerMaker>("answer");
        QTest::addColumn<QString>("message");
        QTest::newRow("bomb by ratio") << AnswerMaker([this](const QString&) {
            const QString bundle = signedBundle(QStringLiteral("2.0"), [](const QString& b) {
                QFile zeros(b + QStringLiteral("/Contents/Resources/zeros"));
                zeros.open(QIODevice::WriteOnly);
                // 8 MiB of zeros. To stay within 200 times its size the archive would need about
                // 42,000 bytes, far more than a compressed run of zeros takes up.
                zeros.write(QByteArray(8 << 20, '\0'));
            });
            return plainAnswer(zipBytes(bundleZip(bundle)));
        }) << QStringLiteral("Install failed: unzip: the archive unpacks to more than 200 times its size.");
        QTest::newRow("too many entries") << AnswerMaker([](const QString& bundle) {
            ZipBuilder zip = bundleZip(bundle);
            // The junk folders alone reach the limit of 100,000 exactly; the bundle's own entries
            // push the count over it.
            for (int i = 0; i < 100'000; ++i)
                zip.addDirectory(QStringLiteral("junk/%1").arg(i));
            return plainAnswer(zipBytes(zip));
        }) << QStringLiteral("Install failed: unzip: the archive holds more than 100,000 entries.");
        QTest::newRow("entry out of the folder") << AnswerMaker([](const QString& bundle) {
            return plainAnswer(zipBytes(bundleZip(bundle).addFile(QStringLiteral("../outside.txt"), "x")));
        }) << QStringLiteral("Install failed: unzip: ../outside.txt would be written outside the destination.");
        QTest::newRow("65 folders deep") << AnswerMaker([](const QString& bundle) {
            // Notes.app and 65 folders named d put the file under 66 folders, clearly past the
            // limit of 64.
            return plainAnswer(zipBytes(bundleZip(bundle).addFile(
                QStringLiteral("Notes.app/") + QStringLiteral("d/").repeated(65) + u'f', "x")));
        }) << QStringLiteral("Install failed: unzip: an entry lies deeper than 64 folders.");
        QTest::newRow("download longer than announced") << AnswerMaker([](const QString& bundle) {
            const QByteArray body = zipBytes(bundleZip(bundle));
            // Announces half of what is sent. Such a body is asked for again first, so the message
            // arrives only after the retries.
            return ArchiveServer::Answer{body, body.size() / 2, true};
        }) << QStringLiteral("Install failed: Download longer than announced");
    }

    void refusedAndNothingChanges() {
        QFETCH(AnswerMaker, answer);
        QFETCH(QString, message);
        const QStringList before = snapshot(installRoot());
        // The bundle is signed by the trusted publisher and newer than the installed 1.0, so
        // neither its key nor its version can be the cause of the refusal.
        m_server.setAnswer(answer(signedBundle(QStringLiteral("2.0"))));
        const auto result = installFromServer();
        QVERIFY(!result.ok());
        QCOMPARE(result.error().message(), message);
        // The same paths, modes and hashes as before: the refusal has to come without the old copy
        // being touched, or after it was put back exactly.
        QCOMPARE(snapshot(installRoot()), before);
        verifyNoWorkingFiles();
    }

    // A signed archive of another release than the shelf offers, served over the installed copy.
    void olderReleaseOnlyWhenOffered_data() {
        QTest::addColumn<QString>("installed");
        QTest::addColumn<QString>("served");
        QTest::addColumn<std::optional<QString>>("offered");
        QTest::addColumn<bool>("accepted");
        const std::optional<QString> none;
        QTest::newRow("older than installed, shelf offers newer")
            << QStringLiteral("2.3.6") << QStringLiteral("2.3.1") << std::optional(QStringLiteral("2.3.7")) << false;
        QTest::newRow("older than installed, nothing offered")
            << QStringLiteral("2.3.6") << QStringLiteral("2.3.1") << none << false;
        // Going back is allowed when the shelf names exactly the served version, as after a
        // withdrawn release; 2.3.6 then gives way to 2.3.1.
        QTest::newRow("older, the shelf offers exactly it")
            << QStringLiteral("2.3.6") << QStringLiteral("2.3.1") << std::optional(QStringLiteral("2.3.1")) << true;
        // Compared as text 2.9 would come after 2.10 and be let in; as numbers 9 is less than 10,
        // so it is older and refused.
        QTest::newRow("parts compare as numbers: 2.9 after 2.10")
            << QStringLiteral("2.10") << QStringLiteral("2.9") << std::optional(QStringLiteral("2.11")) << false;
        // Accepted although the shelf offers 2.3.11: the offer matters only for a version older
        // than the installed one, and 2.3.10 is newer than 2.3.9.
        QTest::newRow("parts compare as numbers: 2.3.10 after 2.3.9")
            << QStringLiteral("2.3.9") << QStringLiteral("2.3.10") << std::optional(QStringLiteral("2.3.11")) << true;
        QTest::newRow("same release again") << QStringLiteral("2.3.6") << QStringLiteral("2.3.6") << none << true;
    }

    void olderReleaseOnlyWhenOffered() {
        QFETCH(QString, installed);
        QFETCH(QString, served);
        QFETCH(std::optional<QString>, offered);
        QFETCH(bool, accepted);
        // Clears the 1.0 from init, so that the row's version is the only one in place.
        QDir(installRoot()).removeRecursively();
        QVERIFY(AppInstaller::installBundle(signedBundle(installed), installRoot()).ok());
        const QStringList before = snapshot(installRoot());
        m_server.setAnswer(plainAnswer(zipBytes(bundleZip(signedBundle(served)))));
        const auto result = installFromServer(offered);
        if (accepted) {
            QVERIFY2(result.ok(), result.ok() ? "" : qPrintable(result.error().message()));
            QCOMPARE(AppInstaller::installedShortVersion(QStringLiteral("Notes")), std::optional<QString>(served));
        } else {
            QVERIFY(!result.ok());
            // An older release gets the same message as an archive without a usable app, so the
            // text alone does not tell the two apart; the rows differ only in their versions.
            QCOMPARE(result.error().message(), QStringLiteral("Downloaded archive did not contain a valid .app."));
            QCOMPARE(snapshot(installRoot()), before);
        }
        verifyNoWorkingFiles();
    }

    // Another installation put a newer copy in place after this one's bundle was checked.
    void swapKeepsANewerCopy() {
        const QString older = signedBundle(QStringLiteral("0.9"));
        QVERIFY(AppInstaller::installBundle(signedBundle(QStringLiteral("1.1")), installRoot()).ok());
        const QStringList before = snapshot(installRoot());
        // Calls the swap step directly, as if the earlier checks had passed while 1.0 was still in
        // place. Now 1.1 is there, and 0.9 is older than it and not the offered 1.2, so
        // refuseOlder has to stop it at this last moment.
        AppInstaller::BundleTransfer transfer;
        transfer.refuseOlder = true;
        transfer.offeredVersion = QStringLiteral("1.2");
        const auto result = AppInstaller::installBundle(older, installRoot(), transfer);
        QVERIFY(!result.ok());
        QCOMPARE(result.error().kind(), AppInstallError::Kind::invalidArchive);
        QCOMPARE(snapshot(installRoot()), before);
        verifyNoWorkingFiles();
    }

    void installsWithoutTheArchiveModes_data() {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<int>("archiveMode");
        QTest::addColumn<int>("installedMode");
        // The expected 0755 also rests on the umask of 022 set in initTestCase, which makes the
        // result independent of the shell that starts the tests.
        QTest::newRow("set-uid program") << QStringLiteral("Contents/MacOS/launcher") << 04755 << 0755;
        QTest::newRow("set-gid program") << QStringLiteral("Contents/MacOS/launcher") << 02755 << 0755;
        QTest::newRow("world-writable folder") << QStringLiteral("Contents/MacOS") << 0777 << 0755;
        // An empty entry stands for the bundle folder itself.
        QTest::newRow("world-writable bundle") << QString() << 01777 << 0755;
    }

    // Checks the changed entry first and then the whole copy with the mask 07022: 07000 covers the
    // three special bits, 0022 writing by group and others. Links are exempt, because their own
    // mode bits are often all set and have no effect.
    void installsWithoutTheArchiveModes() {
        QFETCH(QString, entry);
        QFETCH(int, archiveMode);
        QFETCH(int, installedMode);
        const QString bundle = signedBundle(QStringLiteral("2.0"));
        const QString name = entry.isEmpty() ? QStringLiteral("Notes.app") : QStringLiteral("Notes.app/") + entry;
        // Changes the mode only in the archive's entry; the bundle on disk stays as it was signed.
        m_server.setAnswer(plainAnswer(zipBytes(bundleZip(bundle).setMode(name, archiveMode))));
        const auto result = installFromServer();
        QVERIFY2(result.ok(), result.ok() ? "" : qPrintable(result.error().message()));
        // The old 1.0 has ordinary modes too, so the version must show that it is the new copy
        // being examined.
        QCOMPARE(AppInstaller::installedShortVersion(QStringLiteral("Notes")),
                 std::optional<QString>(QStringLiteral("2.0")));
        QCOMPARE(modeOf(result.value() + (entry.isEmpty() ? QString() : u'/' + entry)), installedMode);
        // Nothing in the copy is set-uid, set-gid, sticky or writable by others.
        for (const auto& file : fs::recursive_directory_iterator(result.value().toStdString()))
            QVERIFY(!(static_cast<int>(file.symlink_status().permissions()) & 07022) ||
                    fs::is_symlink(file.symlink_status()));
        verifyNoWorkingFiles();
    }

    // Two trusted publishers: an archive signed by the other one never replaces the installed
    // copy, whichever app of the shelf it comes as; and a second app of the same publisher may not
    // take an installed app's bundle name.
    void onePublisherPerBundleName_data() {
        QTest::addColumn<bool>("otherKey");
        QTest::addColumn<bool>("installedBySlug"); // the copy in place came through the shelf's "notes"
        QTest::addColumn<QString>("slug");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("message"); // empty: installed
        const QString otherPublisher = u"Notes was signed by a different publisher than the installed copy."_qs;
        QTest::newRow("the other publisher's update") << true << false << u"notes"_qs << u"Notes"_qs << otherPublisher;
        // The slug and name are another app's, but the bundle inside is still Notes.app; what
        // counts is the bundle name it would take.
        QTest::newRow("the other publisher's app holding this bundle")
            << true << false << u"pixel-toy"_qs << u"Pixel Toy"_qs << otherPublisher;
        QTest::newRow("the other publisher, over a copy the shelf installed")
            << true << true << u"notes"_qs << u"Notes"_qs << otherPublisher;
        QTest::newRow("the same publisher's update") << false << true << u"notes"_qs << u"Notes"_qs << QString();
        // The key is the right one here, so the refusal depends on the record that "notes" put the
        // copy in place. That is why installedBySlug is set.
        QTest::newRow("the same publisher's other app taking the name")
            << false << true << u"pixel-toy"_qs << u"Pixel Toy"_qs << u"Notes belongs to another installed app."_qs;
    }

    void onePublisherPerBundleName() {
        QFETCH(bool, otherKey);
        QFETCH(bool, installedBySlug);
        QFETCH(QString, slug);
        QFETCH(QString, name);
        QFETCH(QString, message);
        // Both keys are trusted for this test. With only the first one, the other publisher's
        // archive would fail as untrusted and never reach the comparison with the installed copy.
        qputenv("QUORVANE_PUBLISHER_KEYS", (m_publisher.publicKey() + u',' + m_otherPublisher.publicKey()).toLatin1());
        // A guard, because a failing check returns early and the next row or test must find only
        // the first key trusted.
        const auto restoreKeys =
            qScopeGuard([this] { qputenv("QUORVANE_PUBLISHER_KEYS", m_publisher.publicKey().toLatin1()); });
        if (installedBySlug) {
            // Installing 1.5 through the server under the slug "notes" is what ties the copy to
            // that app; the 1.0 from init has no such tie.
            m_server.setAnswer(plainAnswer(zipBytes(bundleZip(signedBundle(QStringLiteral("1.5"))))));
            QVERIFY(installFromServer().ok());
        }
        const QStringList before = snapshot(installRoot());

        const QString folder = m_work.filePath(QStringLiteral("bundles/other-%1").arg(++m_bundles));
        // Built here and not by signedBundle, which signs with the first publisher only. Version
        // 9.9 is newer than either copy in place, so age cannot be the reason for a refusal.
        const QString bundle = TestPublisher::writeBundle(folder, QStringLiteral("Notes"), QStringLiteral("9.9"));
        QVERIFY((otherKey ? m_otherPublisher : m_publisher).sign(bundle));
        m_server.setAnswer(plainAnswer(zipBytes(bundleZip(bundle))));
        const auto result = installFromServer(std::nullopt, slug, name);
        if (message.isEmpty()) {
            QVERIFY2(result.ok(), result.ok() ? "" : qPrintable(result.error().message()));
            // The accepted update must really have replaced something; a success that changed
            // nothing would fail here.
            QVERIFY(snapshot(installRoot()) != before);
            return;
        }
        QVERIFY(!result.ok());
        QCOMPARE(result.error().message(), message);
        QCOMPARE(snapshot(installRoot()), before);
        verifyNoWorkingFiles();
    }
};

QTEST_GUILESS_MAIN(TestHostileArchives)
#include "tst_hostilearchives.moc"
