// An installed copy of the client updating itself: the tree that `cmake --install` writes into a
// temporary prefix, the next release packed and signed by scripts/package, published by the local
// service's feed, and applied by the installed program and by the window's installer.
#include "ServiceProcess.h"
#include "TestEnvironment.h"
#include "TestNetwork.h"
#include "gui/runtime/SingleInstance.h"
#include "gui/update/UpdaterWindowPresenter.h"
#include "update/ClientSelfUpdater.h"
#include "update/ClientTreeUpdate.h"
#include "update/ClientUpdateChecker.h"

#include <QDir>
#include <QFile>
#include <QJsonObject>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <optional>

namespace {
// The exact texts `quorvane --version` prints for the installed and for the next release.
// version() compares against them whole, so both the short version and the build in brackets have
// to match.
const QString kCurrent = QStringLiteral("Quorvane 1.0.0 (1)");
const QString kNext = QStringLiteral("Quorvane 1.0.1 (2)");

// The outcome of one finished command. A status of -1 stands for a process that crashed or was
// killed, which keeps it apart from the exit code 1 the failure tests expect.
struct Run {
    int status = -1;
    QString out;
    QString err;
};

// Runs a command to its end and collects both output streams, blocking for at most 240 seconds. A
// process still running then is killed and comes back with status -1 and whatever it had printed.
Run run(const QString& program, const QStringList& arguments, const QProcessEnvironment& environment = {}) {
    QProcess process;
    // With the default argument the child inherits the test's own environment, including the
    // service address that initTestCase puts there with qputenv.
    if (!environment.isEmpty())
        process.setProcessEnvironment(environment);
    process.start(program, arguments);
    // Closing the input gives the child an end of file, so a command that asks a question ends
    // instead of waiting for the timeout.
    process.closeWriteChannel();
    if (!process.waitForFinished(240'000)) {
        // kill() only sends the signal. The second wait lets QProcess notice the end, so
        // exitStatus() below reports a crash and the process isn't still running when it is
        // destroyed.
        process.kill();
        process.waitForFinished();
    }
    // exitCode() means something only after a normal exit, hence the -1 otherwise.
    const bool finished = process.exitStatus() == QProcess::NormalExit;
    return {finished ? process.exitCode() : -1, QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
}

QString sourceDir() {
    return qEnvironmentVariable("QUORVANE_SOURCE_DIR");
}

// The feed's signatures of a file from its minisign signature (legacy form: "Ed", key id, Ed25519):
// the file's, the trusted comment and the global signature over both.
struct FeedSignature {
    QString signature;
    QString comment;
    QString commentSignature;
};

// Returns an empty structure when the file can't be read or has another form; initTestCase notices
// that by the empty signature.
FeedSignature feedSignature(const QString& minisigPath) {
    QFile file(minisigPath);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // The lines are, in order, the untrusted comment, the signature in Base64, the trusted comment
    // and the global signature. They are read with value(), which gives an empty array for a
    // missing line, so a short file fails the check below instead of reading out of range.
    const QList<QByteArray> lines = file.readAll().split('\n');
    const QByteArray decoded = QByteArray::fromBase64(lines.value(1));
    const QByteArray commentPrefix = "trusted comment: ";
    // 74 bytes are 2 of algorithm, 8 of key id and 64 of Ed25519 signature. The prehashed form
    // starts with "ED" and is turned down here.
    if (!decoded.startsWith("Ed") || decoded.size() != 74 || !lines.value(2).startsWith(commentPrefix))
        return {};
    // Skipping the first 10 bytes (2 + 8) leaves the bare 64-byte signature, which is encoded
    // again on its own. The comment goes on without trimming because the global signature covers
    // its exact text.
    return {QString::fromLatin1(decoded.mid(10).toBase64()),
            QString::fromUtf8(lines.value(2).mid(commentPrefix.size())), QString::fromLatin1(lines.value(3).trimmed())};
}

// Names, without their path, of what an update left beside the program's folder. The names start
// with a dot, so QDir::Hidden is needed: without it entryList() would leave them out and the tests
// for an empty list would pass for the wrong reason.
QStringList leftovers(const QString& prefix) {
    return QDir(prefix + QStringLiteral("/lib"))
        .entryList({QStringLiteral(".quorvane-*")}, QDir::AllEntries | QDir::Hidden);
}
} // namespace

// Qt Test runs the slots in the order they are declared, against one service whose feed keeps what
// was last published. A test that needs a certain feed therefore publishes it first, and works on
// its own copy of the installed tree so that an update in one test can't reach another.
class ClientSelfUpdateTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void installedTreeRunsFromItsPrefix();
    void installedCopyUpdatesItself();
    void failureLeavesTheInstalledVersion_data();
    void failureLeavesTheInstalledVersion();
    void feedWordsReachTheTerminalPlain();
    void lackOfFreeSpaceIsFoundBeforeUnpacking();
    void windowInstallsAndRelaunches();
    void systemPackageIsLeftToThePackageManager();
    void desktopEntryHandsLinksToTheRunningInstance();

private:
    QString installCopy(const QString& name);
    // The defaults describe the release that initTestCase packs; only the relabelled rows pass
    // other values.
    bool publish(const QString& tarball, const QString& signature,
                 const QString& shortVersion = QStringLiteral("1.0.1"), const QString& build = QStringLiteral("2"));
    QProcessEnvironment clientEnvironment() const;
    ClientUpdateChecker::Configuration updaterConfiguration(const QString& downloads) const;
    QString version(const QString& prefix) const;

    // Optional so that it comes into being in initTestCase rather than together with the test
    // object.
    std::optional<TestEnvironment> m_environment;
    ServiceProcess m_service;
    // Holds the trees, packages, copies and downloads of the whole run, and is deleted with the
    // test object.
    QTemporaryDir m_work;
    QString m_installed;    // the pristine 1.0.0 tree
    QString m_tarball;      // 1.0.1, signed by scripts/package with the feed's key
    QString m_signature;    // its feed signature
    // publish() takes the comment and its signature from here, whatever version it is told to
    // announce.
    FeedSignature m_signed; // with its trusted comment
};

// Prepares what the tests share: the running service, the pristine tree and the signed package of
// the next release. When a check fails here, Qt Test runs none of the test functions.
void ClientSelfUpdateTest::initTestCase() {
    m_environment.emplace();
    QVERIFY(m_work.isValid());
    QVERIFY2(m_service.start(), qPrintable(m_service.errorString()));
    // The relaunched window talks to the same service.
    qputenv("QUORVANE_API_BASE_URL", m_service.baseUrl().toString().toUtf8());
    const QString buildDir = qEnvironmentVariable("QUORVANE_BUILD_DIR");

    // The tests don't run or update this tree themselves; they copy it with installCopy(), so it
    // stays at 1.0.0 (1).
    m_installed = m_work.filePath(QStringLiteral("installed"));
    Run install =
        run(QStringLiteral("cmake"), {QStringLiteral("--install"), buildDir, QStringLiteral("--prefix"), m_installed});
    QVERIFY2(install.status == 0, qPrintable(install.err));

    // The next release: the same tree with the program built as 1.0.1 (2).
    const QString nextTree = m_work.filePath(QStringLiteral("next-tree"));
    // A second, separate install, because the program in it is replaced below and the first tree
    // has to keep the old one.
    install =
        run(QStringLiteral("cmake"), {QStringLiteral("--install"), buildDir, QStringLiteral("--prefix"), nextTree});
    QVERIFY2(install.status == 0, qPrintable(install.err));
    const QString program = nextTree + QStringLiteral("/lib/quorvane/quorvane");
    // QFile::copy() refuses to overwrite an existing file, so the installed program has to go
    // first.
    QVERIFY(QFile::remove(program));
    QVERIFY(QFile::copy(qEnvironmentVariable("QUORVANE_NEXT_CLIENT"), program));
    // The package is signed with the key from the service's own data folder. The clients under
    // test are given the matching public key through updateKey(), so they accept this package as
    // the feed's.
    const Run packaged = run(sourceDir() + QStringLiteral("/scripts/package"),
                             {QStringLiteral("--tree"), nextTree, QStringLiteral("--version"), QStringLiteral("1.0.1"),
                              QStringLiteral("--build"), QStringLiteral("2"), QStringLiteral("--no-deb"),
                              QStringLiteral("--key"), m_service.dataPath() + QStringLiteral("/keys/update.key"),
                              QStringLiteral("--out"), m_work.filePath(QStringLiteral("packages"))});
    QVERIFY2(packaged.status == 0, qPrintable(packaged.err));
    m_tarball = m_work.filePath(QStringLiteral("packages/Quorvane-1.0.1-2-linux-%1.tar.gz"))
                    .arg(QSysInfo::currentCpuArchitecture() == u"x86_64" ? QStringLiteral("x86_64")
                                                                         : QSysInfo::currentCpuArchitecture());
    QVERIFY2(QFile::exists(m_tarball), qPrintable(packaged.out));
    // The packaging script leaves the signature beside the archive, under the same name with
    // ".minisig" added.
    m_signed = feedSignature(m_tarball + QStringLiteral(".minisig"));
    m_signature = m_signed.signature;
    QVERIFY(!m_signature.isEmpty());
    // The trusted comment is the signed statement of which release the archive holds. The
    // relabelled rows and the feed with control characters depend on it naming 1.0.1 (2).
    QCOMPARE(m_signed.comment, QStringLiteral("Quorvane 1.0.1 (2)"));
    // The package's signature is one minisign itself accepts.
    const Run verified =
        run(QStringLiteral("minisign"), {QStringLiteral("-V"), QStringLiteral("-q"), QStringLiteral("-P"),
                                         m_service.updateKey(), QStringLiteral("-m"), m_tarball});
    QCOMPARE(verified.status, 0);
}

void ClientSelfUpdateTest::installedTreeRunsFromItsPrefix() {
    // Moved elsewhere, the tree still runs: nothing in it names the prefix it was installed into.
    const QString prefix = installCopy(QStringLiteral("moved"));
    // symLinkTarget() gives an absolute path. The copy's link has to lead to the program inside
    // the copy; a link written with an absolute path would still lead to the tree the copy was
    // made from.
    QCOMPARE(QFileInfo(prefix + QStringLiteral("/bin/quorvane")).symLinkTarget(),
             QFileInfo(prefix + QStringLiteral("/lib/quorvane/quorvane")).canonicalFilePath());
    QCOMPARE(version(prefix), kCurrent);
    for (const char* file :
         {"share/applications/com.quorvane.Quorvane.desktop", "share/metainfo/com.quorvane.Quorvane.metainfo.xml",
          "share/icons/hicolor/scalable/apps/com.quorvane.Quorvane.svg",
          "share/icons/hicolor/48x48/apps/com.quorvane.Quorvane.png",
          "share/icons/hicolor/128x128/apps/com.quorvane.Quorvane.png",
          "share/icons/hicolor/256x256/apps/com.quorvane.Quorvane.png"})
        QVERIFY2(QFileInfo(prefix + u'/' + QLatin1String(file)).isFile(), file);
}

// The whole way through the terminal command: the feed offers build 2, the copy at build 1 fetches
// and installs it, and a second run finds nothing newer.
void ClientSelfUpdateTest::installedCopyUpdatesItself() {
    QVERIFY(publish(m_tarball, m_signature));
    const QString prefix = installCopy(QStringLiteral("updated"));
    const Run update =
        run(prefix + QStringLiteral("/bin/quorvane"), {QStringLiteral("install-update")}, clientEnvironment());
    QVERIFY2(update.status == 0, qPrintable(update.err));
    QVERIFY2(update.out.contains(QStringLiteral("Quorvane 1.0.1 (2) is installed.")), qPrintable(update.out));
    // version() has run the new program by the time the next check finds the previous folder still
    // there, so `--version` does not count as the start that clears it.
    QCOMPARE(version(prefix), kNext);
    // The replaced version is kept until the new one has started once; nothing else is left.
    QCOMPARE(leftovers(prefix), QStringList{QStringLiteral(".quorvane-previous")});
    // The kept version is run straight from its folder, which shows that it is still a working
    // program and not just a folder of the right name.
    QCOMPARE(
        run(prefix + QStringLiteral("/lib/.quorvane-previous/quorvane"), {QStringLiteral("--version")}).out.trimmed(),
        kCurrent);
    // Asked again, the new version finds itself up to date.
    const Run again =
        run(prefix + QStringLiteral("/bin/quorvane"), {QStringLiteral("install-update")}, clientEnvironment());
    // Having nothing to install is a success with status 0, unlike a refused update, which ends
    // with 1.
    QCOMPARE(again.status, 0);
    QCOMPARE(again.out.trimmed(), QStringLiteral("Quorvane is up to date."));
}

// Each row names a kind of damage, which the test turns into a file, a signature or a limit, and a
// text that has to appear in the error output.
void ClientSelfUpdateTest::failureLeavesTheInstalledVersion_data() {
    QTest::addColumn<QString>("damage");
    QTest::addColumn<QString>("message");
    // One bit is changed while the real signature is kept, so the signature check is what stops
    // it.
    QTest::newRow("tampered") << "tampered"
                              << "The update isn’t signed by Quorvane and was not installed.";
    // The signature matches the half archive here, so the update gets past that check and fails at
    // unpacking.
    QTest::newRow("truncated, signed as it is") << "truncated"
                                                << "The update couldn’t be installed.";
    QTest::newRow("disk full while unpacking") << "full"
                                               << "The update couldn’t be installed.";
    // The signed 1.0.1 (2) offered as 9.3 (2): with its own signature, and signed by the feed's
    // key as 9.3 (2) while the tree says 1.0.1 (2). (Build 2 again: a later release in the feed
    // would stay there for the tests after this one.)
    QTest::newRow("older release announced as a newer one")
        << "relabelled"
        << "The update’s signature names another version than the update feed, so it was not installed.";
    QTest::newRow("tree of another release than signed")
        << "relabelled-resigned"
        << "The update couldn’t be installed. The download is another version";
}

// Publishes a damaged offer, lets a fresh copy try to install it, and expects the same end for
// each row: status 1, the row's message, the old version still running and nothing left in the lib
// folder.
void ClientSelfUpdateTest::failureLeavesTheInstalledVersion() {
    QFETCH(QString, damage);
    QFETCH(QString, message);
    QFile original(m_tarball);
    QVERIFY(original.open(QIODevice::ReadOnly));
    // The damage is done to these bytes in memory and written to another file, so the package that
    // other tests publish stays whole.
    QByteArray bytes = original.readAll();
    QString signature = m_signature;
    // Flipping the lowest bit of the middle byte keeps the size the same, so a comparison of
    // lengths would not notice it.
    if (damage == u"tampered")
        bytes[bytes.size() / 2] = static_cast<char>(bytes[bytes.size() / 2] ^ 0x01);
    if (damage == u"truncated") {
        bytes.truncate(bytes.size() / 2);
        signature.clear(); // the service signs what it serves: the signature holds, the archive does not
    }
    // Covers both rows that announce 9.3; they differ only in whether the original signature is
    // sent along.
    const bool relabelled = damage.startsWith(u"relabelled");
    // Without a signature in the request the service signs the offer itself, as 9.3 (2), so the
    // feed and the signature agree and only the tree inside contradicts them.
    if (damage == u"relabelled-resigned")
        signature.clear();
    // A file of its own for each kind of damage, so no row serves what another one wrote.
    const QString enclosure = m_work.filePath(QStringLiteral("Quorvane-1.0.1-2-%1.tar.gz").arg(damage));
    QFile file(enclosure);
    QVERIFY(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size());
    // Closing writes out what is still buffered; the service is told of the file only after that.
    file.close();
    QVERIFY(relabelled ? publish(enclosure, signature, QStringLiteral("9.3"), QStringLiteral("2"))
                       : publish(enclosure, signature));

    const QString prefix = installCopy(damage);
    // Kept changeable because the row for the full disk puts a shell in front of the program.
    QString program = prefix + QStringLiteral("/bin/quorvane");
    QStringList arguments{QStringLiteral("install-update")};
    if (damage == u"full") {
        // Files may grow to a little more than the download, less than the program: the download
        // fits and the unpacking runs out of room.
        const qint64 blocks = (bytes.size() + bytes.size() / 4) / 1024;
        // Checks that the limit really is below the program's size. For a download of 8 MiB it
        // would be (8388608 + 2097152) / 1024 = 10240 blocks of 1024 bytes, the unit of bash's
        // `ulimit -f`, or 10 MiB. A program smaller than that would unpack without trouble and the
        // row would test nothing.
        QVERIFY(QFileInfo(prefix + QStringLiteral("/lib/quorvane/quorvane")).size() > blocks * 1024);
        // Going over the limit normally kills a process with SIGXFSZ. The empty trap ignores the
        // signal, and ignored signals stay ignored across exec, so the client sees a failed write
        // as it would on a full disk. The argument after the script becomes $0, the client's path,
        // and the rest become "$@"; exec makes the client's exit status the one run() sees.
        arguments = QStringList{QStringLiteral("-c"),
                                QStringLiteral("trap '' XFSZ; ulimit -f %1; exec \"$0\" \"$@\"").arg(blocks), program} +
                    arguments;
        // Changed only now, since the arguments above still needed the client's path.
        program = QStringLiteral("/bin/bash");
    }
    const Run update = run(program, arguments, clientEnvironment());
    // Exactly 1, so a crash, which run() reports as -1, does not pass for an orderly refusal.
    QCOMPARE(update.status, 1);
    QVERIFY2(update.err.contains(message), qPrintable(update.err));
    QCOMPARE(version(prefix), kCurrent);
    // Not even a previous version may remain, unlike after an update that worked.
    QCOMPARE(leftovers(prefix), QStringList());
}

// A feed whose display version carries a C1 control and a direction override (served in place of
// the shelf document): the feed's reader drops both, install-update prints what is left, and the
// signed statement refuses it.
void ClientSelfUpdateTest::feedWordsReachTheTerminalPlain() {
    // The real release is published as well; the handwritten feed below names its archive under
    // client/downloads/.
    QVERIFY(publish(m_tarball, m_signature));
    // Never opened: only size() is needed, and that works on a closed file.
    QFile tarball(m_tarball);
    const QString enclosure = m_service.baseUrl()
                                  .resolved(QUrl(QStringLiteral("client/downloads/") + QFileInfo(m_tarball).fileName()))
                                  .toString();
    // U+009B is the one-character form of the sequence ESC [, so with "2J" after it a terminal may
    // clear its screen; U+202E turns the direction of the text that follows. The size, the
    // signature and the signed comment are those of the real package, which leaves the display
    // version as the only thing that doesn't fit.
    const QString feed =
        QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<rss version=\"2.0\" "
                       "xmlns:quorvane=\"https://quorvane.com/xml-namespaces/update\"><channel><item>"
                       "<quorvane:version>2</quorvane:version>"
                       "<quorvane:shortVersionString>1.0.1\u009b2J\u202e</quorvane:shortVersionString>"
                       "<enclosure url=\"%1\" length=\"%2\" quorvane:edSignature=\"%3\" "
                       "quorvane:signedComment=\"%4\" quorvane:commentSignature=\"%5\"/></item></channel></rss>")
            .arg(enclosure, QString::number(tarball.size()), m_signed.signature, m_signed.comment,
                 m_signed.commentSignature);
    // Replaces the body of api/shelf with the feed, and the client is pointed at that address
    // below.
    QVERIFY(m_service.setFault(QStringLiteral("shelf-invalid"), {{QStringLiteral("body"), feed}}));
    const QString prefix = installCopy(QStringLiteral("plain-words"));
    QProcessEnvironment environment = clientEnvironment();
    environment.insert(QStringLiteral("QUORVANE_UPDATE_FEED_URL"),
                       m_service.baseUrl().resolved(QUrl(QStringLiteral("api/shelf"))).toString());
    const Run update = run(prefix + QStringLiteral("/bin/quorvane"), {QStringLiteral("install-update")}, environment);
    // Cleared before the first check of the result, because a failing check leaves the function
    // and the later tests would then meet the altered shelf.
    QVERIFY(m_service.clearFaults());
    QCOMPARE(update.status, 1);
    // Without the two characters, "1.0.1", U+009B, "2J", U+202E becomes "1.0.12J".
    QVERIFY2(update.out.contains(QStringLiteral("Installing Quorvane 1.0.12J (2)…")), qPrintable(update.out));
    for (const QChar character : update.out + update.err) {
        const char16_t unit = character.unicode();
        // The first range is DEL and the C1 controls, the second the embedding and override
        // characters for text direction. Controls below U+0020 are not looked at, since ordinary
        // output contains line breaks.
        QVERIFY2(!(unit >= 0x7F && unit <= 0x9F) && !(unit >= 0x202A && unit <= 0x202E),
                 qPrintable(QStringLiteral("U+%1 printed").arg(int(unit), 4, 16, QLatin1Char('0'))));
    }
    // The signed comment says "Quorvane 1.0.1 (2)" while the cleaned feed says 1.0.12J (2), so the
    // two don't agree.
    QVERIFY2(update.err.contains(QStringLiteral("The update’s signature names another version")),
             qPrintable(update.err));
    QCOMPARE(version(prefix), kCurrent);
}

// Calls the tree update directly, without feed or download, and passes it a function that reports
// the free space. That way a full disk can be tested without filling one.
void ClientSelfUpdateTest::lackOfFreeSpaceIsFoundBeforeUnpacking() {
    const QString prefix = installCopy(QStringLiteral("no-space"));
    // The function answers 4096 bytes for whatever folder it is asked about, too little for the
    // unpacked tree.
    const auto result = ClientTreeUpdate::apply(ClientTree{prefix}, m_tarball, QStringLiteral("Quorvane 1.0.1 (2)"),
                                                [](const QString&) { return std::optional<qint64>(4096); });
    QVERIFY(!result);
    QVERIFY2(result.error().message.startsWith(QStringLiteral("There isn’t enough free space to install the update")),
             qPrintable(result.error().message));
    QCOMPARE(version(prefix), kCurrent);
    // An empty list shows that no unpacking folder was left beside the program and no previous
    // version was set aside.
    QCOMPARE(leftovers(prefix), QStringList());
}

// The same update driven through the window's classes inside the test process: check, decline,
// check again and install, then relaunch. Only the program started at the end is a process of its
// own.
void ClientSelfUpdateTest::windowInstallsAndRelaunches() {
    QVERIFY(publish(m_tarball, m_signature));
    const QString prefix = installCopy(QStringLiteral("window"));
    const ClientUpdateChecker::Configuration configuration = updaterConfiguration(QStringLiteral("downloads"));
    ClientUpdateChecker updater(configuration, testNetwork(), Clock::system());
    // The relaunched program is told to write this picture, so the file appearing proves that it
    // started and was given the arguments.
    const QString picture = m_work.filePath(QStringLiteral("relaunched.png"));
    ClientSelfUpdater::Options options;
    // Finds the tree from the path of the program's link, and is empty when there is none around
    // it, hence the check on the next line.
    options.tree = ClientTree::around(prefix + QStringLiteral("/bin/quorvane"));
    QVERIFY(options.tree);
    options.arguments = {QStringLiteral("--screenshot"), picture};
    // This folder is never created, so no package list can claim the copy. The test of the system
    // package does the opposite.
    options.packageListFolder = m_work.filePath(QStringLiteral("no-packages"));
    ClientSelfUpdater installer(updater, options);
    QVERIFY(installer.canInstall());
    // The updater's window drives it: "Install Update", then "Relaunch Quorvane".
    UpdaterWindowPresenter window(updater, QStringLiteral("1.0.0"), &installer);

    updater.checkForUpdates();
    // The check runs in the background. The macro keeps the event loop turning while it waits,
    // without which no network reply would arrive.
    QTRY_COMPARE_WITH_TIMEOUT(window.state(), UpdaterWindowPresenter::State::UpdateAvailable, 30'000);
    QVERIFY(window.canInstall());
    QCOMPARE(window.title(), QStringLiteral("Quorvane 1.0.1 (2) is available"));
    QCOMPARE(window.message(), QStringLiteral("You have version 1.0.0. Would you like to install the update now?"));
    QCOMPARE(window.closeTitle(), QStringLiteral("Later"));
    // Declining only hides the window; the second check below has to offer the same release again.
    window.close();
    QCOMPARE(window.state(), UpdaterWindowPresenter::State::Hidden);

    // The new-version prompt's "Install Update": the window checks and goes on to the download
    // without asking a second time.
    QSignalSpy progress(&installer, &ClientSelfUpdater::progressChanged);
    // Has to come before the check, because it decides what the window does once the update is
    // found.
    window.installWhenShown();
    updater.checkForUpdates();
    // Much longer than the wait for the check, since the download, its verification and the
    // unpacking all fall into it.
    QTRY_COMPARE_WITH_TIMEOUT(window.state(), UpdaterWindowPresenter::State::ReadyToRelaunch, 120'000);
    QCOMPARE(installer.message(), QStringLiteral("Quorvane 1.0.1 (2) is installed."));
    QCOMPARE(window.title(), installer.message());
    QVERIFY(window.canRelaunch());
    QVERIFY(!window.canInstall());
    QCOMPARE(window.closeTitle(), QStringLiteral("Later"));
    QVERIFY(!progress.isEmpty());
    QCOMPARE(installer.progress(), 1.0);
    QCOMPARE(version(prefix), kNext);
    // The replaced version has to be there still, since only a start of the new one may remove it.
    QVERIFY(QFileInfo(options.tree->previousFolder()).isDir());

    // This instance steps aside before the new one starts, which runs with the same arguments and,
    // once up, lets the kept version go.
    SingleInstance instance(m_work.filePath(QStringLiteral("instance.socket")));
    QVERIFY(instance.listen());
    // Without this connection the test would go on listening on the socket and the check below
    // would find a running instance.
    connect(&installer, &ClientSelfUpdater::aboutToRelaunch, &instance, &SingleInstance::close);
    window.relaunch();
    // A second object on the same socket path asks for a running instance. Getting none shows that
    // the first had closed by the time relaunch() returned.
    QCOMPARE(SingleInstance(m_work.filePath(QStringLiteral("instance.socket"))).handToRunningInstance({}),
             SingleInstance::HandOver::noInstance);
    // The size is 0 while the file is missing, and a new QFileInfo is made for each try, so no
    // remembered size is compared.
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo(picture).size() > 0, 120'000);
    // The new process removes the folder on its own time, so the test has to wait for that too.
    QTRY_VERIFY_WITH_TIMEOUT(!QFileInfo::exists(options.tree->previousFolder()), 30'000);
}

// A copy that a package list names must not replace itself, even though a newer signed release is
// in the feed.
void ClientSelfUpdateTest::systemPackageIsLeftToThePackageManager() {
    QVERIFY(publish(m_tarball, m_signature));
    const QString prefix = installCopy(QStringLiteral("system"));
    // The package manager's file list names the program.
    const QString lists = m_work.filePath(QStringLiteral("dpkg-info"));
    QDir().mkpath(lists);
    QFile list(lists + QStringLiteral("/quorvane.list"));
    QVERIFY(list.open(QIODevice::WriteOnly));
    // One path to a line, folders as well as files, in the encoding of the file system. The
    // program's own path has to be among them for the copy to count as packaged.
    list.write(QFile::encodeName(prefix + QStringLiteral("/lib/quorvane\n") + prefix +
                                 QStringLiteral("/lib/quorvane/quorvane\n")));
    // Closed so that the list is on disk before the installer looks at it.
    list.close();

    const ClientUpdateChecker::Configuration configuration = updaterConfiguration(QStringLiteral("system-downloads"));
    ClientUpdateChecker updater(configuration, testNetwork(), Clock::system());
    ClientSelfUpdater::Options options;
    options.tree = ClientTree{prefix};
    options.packageListFolder = lists;
    ClientSelfUpdater installer(updater, options);
    QVERIFY(!installer.canInstall());
    UpdaterWindowPresenter window(updater, QStringLiteral("1.0.0"), &installer);
    // Nothing to install here: the window says how this copy is updated, and offers only "OK",
    // also when the prompt asked it to install.
    window.installWhenShown();
    updater.checkForUpdates();
    QTRY_COMPARE_WITH_TIMEOUT(updater.windowState(), ClientUpdateChecker::WindowState::updateAvailable, 30'000);
    QCOMPARE(window.state(), UpdaterWindowPresenter::State::UpdateAvailable);
    QVERIFY(!window.canInstall());
    QVERIFY(!window.selfInstalls());
    QCOMPARE(window.message(), QStringLiteral("You have version 1.0.0. Quorvane was installed by your system’s "
                                              "package manager. Update it there."));
    QCOMPARE(window.closeTitle(), QStringLiteral("OK"));
    // The window doesn't offer this action here; called all the same, it must change neither the
    // installer's state nor the window's.
    window.install();
    QCOMPARE(installer.state(), ClientSelfUpdater::State::idle);
    QCOMPARE(window.state(), UpdaterWindowPresenter::State::UpdateAvailable);
    // Nothing was downloaded.
    QCOMPARE(updater.windowState(), ClientUpdateChecker::WindowState::updateAvailable);
    QVERIFY(QDir(configuration.downloadFolder).isEmpty());
    QCOMPARE(version(prefix), kCurrent);
    // Closing the window ends the refusal: the next check starts afresh.
    window.close();
    QCOMPARE(window.state(), UpdaterWindowPresenter::State::Hidden);
    QCOMPARE(installer.state(), ClientSelfUpdater::State::idle);
}

// Follows a link from the desktop to the window: `gio open` looks up the handler, the desktop
// entry starts the copy's program, and that hands the link to the instance already listening.
void ClientSelfUpdateTest::desktopEntryHandsLinksToTheRunningInstance() {
    const QString prefix = installCopy(QStringLiteral("desktop"));
    const QString runtime = m_work.filePath(QStringLiteral("runtime"));
    QDir().mkpath(runtime);
    // Access for the owner only, as the XDG base directory rules demand of a runtime folder.
    QFile::setPermissions(runtime, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    QProcessEnvironment environment = clientEnvironment();
    // The copy's share folder takes the place of the user's data folder, and the system's data
    // folders are replaced by one that doesn't exist. Registration and lookup therefore see this
    // copy's desktop entry and not one installed on the machine.
    environment.insert(QStringLiteral("XDG_DATA_HOME"), prefix + QStringLiteral("/share"));
    environment.insert(QStringLiteral("XDG_DATA_DIRS"), m_work.filePath(QStringLiteral("no-system-data")));
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
    // Put in front, so that `quorvane` looked up by name is this copy and not an installed one.
    environment.insert(QStringLiteral("PATH"),
                       prefix + QStringLiteral("/bin:") + environment.value(QStringLiteral("PATH")));
    const Run registered = run(sourceDir() + QStringLiteral("/scripts/register-desktop"), {prefix}, environment);
    QVERIFY2(registered.status == 0, qPrintable(registered.err));
    const Run handler = run(
        QStringLiteral("xdg-mime"),
        {QStringLiteral("query"), QStringLiteral("default"), QStringLiteral("x-scheme-handler/quorvane")}, environment);
    QCOMPARE(handler.out.trimmed(), QStringLiteral("com.quorvane.Quorvane.desktop"));

    // The running instance, as the window holds it.
    SingleInstance instance(runtime + QStringLiteral("/quorvane-%1.socket").arg(getuid()));
    QVERIFY(instance.listen());
    QSignalSpy handed(&instance, &SingleInstance::activationRequested);
    const QUrl link(QStringLiteral("quorvane://oauth/callback?code=abc&state=xyz"));
    QProcess opener;
    opener.setProcessEnvironment(environment);
    opener.start(QStringLiteral("gio"), {QStringLiteral("open"), link.toString()});
    // Waiting turns the event loop, which the listening instance in this same process needs to
    // accept the connection.
    QTRY_COMPARE_WITH_TIMEOUT(handed.size(), 1, 60'000);
    // The link has to arrive unchanged, with its whole query.
    QCOMPARE(handed.at(0).at(0).value<QList<QUrl>>(), QList<QUrl>{link});
    // waitForFinished() returns false for a process that has already ended, so the state is asked
    // first.
    QVERIFY(opener.state() == QProcess::NotRunning || opener.waitForFinished(30'000));
    QCOMPARE(opener.exitCode(), 0);
}

// `cp -a` keeps links as links and file modes as they are, which the check of the relative link
// depends on. Each name may be used once only: with an existing folder as its target, cp would put
// the tree inside it instead. Returns an empty text when copying fails.
QString ClientSelfUpdateTest::installCopy(const QString& name) {
    const QString prefix = m_work.filePath(QStringLiteral("prefix-") + name);
    const Run copied = run(QStringLiteral("cp"), {QStringLiteral("-a"), m_installed, prefix});
    return copied.status == 0 ? prefix : QString();
}

// Tells the service which release its feed offers from now on; true when it answered 200. With an
// empty signature the three signature fields are left out and the service signs the file itself.
// Otherwise the comment sent is that of the real package, even when another version is announced,
// and the relabelled row relies on that disagreement.
bool ClientSelfUpdateTest::publish(const QString& tarball, const QString& signature, const QString& shortVersion,
                                   const QString& build) {
    QJsonObject body{{QStringLiteral("shortVersion"), shortVersion},
                     {QStringLiteral("build"), build},
                     {QStringLiteral("enclosure"), tarball}};
    if (!signature.isEmpty()) {
        body.insert(QStringLiteral("signature"), signature);
        body.insert(QStringLiteral("signedComment"), m_signed.comment);
        body.insert(QStringLiteral("commentSignature"), m_signed.commentSignature);
    }
    const auto reply = m_service.postJson(QStringLiteral("control/client-version"), body);
    return reply.status == 200;
}

// The system's environment with the service's addresses and public key put over it. It is returned
// by value, so a test can change its copy without touching the others.
QProcessEnvironment ClientSelfUpdateTest::clientEnvironment() const {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QUORVANE_API_BASE_URL"), m_service.baseUrl().toString());
    environment.insert(QStringLiteral("QUORVANE_UPDATE_FEED_URL"),
                       m_service.baseUrl().resolved(QUrl(QStringLiteral("client/appcast.xml"))).toString());
    environment.insert(QStringLiteral("QUORVANE_UPDATE_KEY"), m_service.updateKey());
    return environment;
}

// Settings for a checker that runs inside the test process. It can't learn the build from the
// installed copy, so the copy's build 1 is stated here; the feed's build 2 is then newer.
ClientUpdateChecker::Configuration ClientSelfUpdateTest::updaterConfiguration(const QString& downloads) const {
    ClientUpdateChecker::Configuration configuration;
    configuration.feedURL = m_service.baseUrl().resolved(QUrl(QStringLiteral("client/appcast.xml")));
    configuration.publicKeyLine = m_service.updateKey();
    configuration.currentBuild = QStringLiteral("1");
    configuration.downloadFolder = m_work.filePath(downloads);
    return configuration;
}

// Asks the copy itself by running it. Its exit status is ignored, since a program that fails to
// print its version gives a text that matches neither constant.
QString ClientSelfUpdateTest::version(const QString& prefix) const {
    return run(prefix + QStringLiteral("/bin/quorvane"), {QStringLiteral("--version")}).out.trimmed();
}

QTEST_GUILESS_MAIN(ClientSelfUpdateTest)
#include "tst_clientselfupdate.moc"
