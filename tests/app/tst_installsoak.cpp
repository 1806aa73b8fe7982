// Installations killed without warning (SIGKILL) at a random moment of a random phase, against
// quorvane-service and the real command line: the next start finds the app as one signed version
// whole, never neither and never a mix, and nothing of the dead run is left.
//
// QUORVANE_SOAK_SEED replays a run (the seed is logged first); QUORVANE_SOAK_ROUNDS sets the rounds.
#include "ClientProcess.h"
#include "ServiceProcess.h"
#include "TestEnvironment.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <random>
#include <thread>

#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;
using ClientProcess::Run;
using namespace std::chrono_literals;

namespace {
const QString slug = QStringLiteral("soak-app");
const QString appName = QStringLiteral("Soak App");
const QString bundleName = appName + QStringLiteral(".app");
// Two signed versions; every round updates from the installed one to the other.
const QStringList versions{QStringLiteral("1.0.0"), QStringLiteral("1.0.1")};
// The phases a kill aims at, as the command prints them when its output is not a terminal.
const QStringList phases{QStringLiteral("Downloading…"), QStringLiteral("Unpacking…"), QStringLiteral("Installing…"),
                         QStringLiteral("Finishing…")};

// Every entry under a bundle by relative path: its kind, permission bits and bytes (a link's target).
using Tree = QMap<QString, QByteArray>;

Tree treeOf(const QString& path) {
    Tree tree;
    const fs::path root = path.toStdString();
    std::error_code error;
    if (!fs::exists(fs::symlink_status(root, error)))
        return tree;
    for (fs::recursive_directory_iterator it(root, error), end; !error && it != end; it.increment(error)) {
        const fs::file_status status = it->symlink_status(error);
        const QString relative = QString::fromStdString(it->path().lexically_relative(root).string());
        QByteArray entry = QByteArray::number(int(status.permissions()), 8) + ' ';
        if (fs::is_symlink(status)) {
            entry.prepend("link ");
            entry += QByteArray::fromStdString(fs::read_symlink(it->path(), error).string());
        } else if (fs::is_directory(status)) {
            entry.prepend("folder ");
        } else {
            entry.prepend("file ");
            QFile file(QString::fromStdString(it->path().string()));
            entry += file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
        }
        tree.insert(relative, entry);
    }
    tree.insert(QStringLiteral("."), error ? QByteArray("<unlistable>") : QByteArray("folder"));
    return tree;
}

// The first path where two trees differ; empty when they are equal.
QString firstDifference(const Tree& a, const Tree& b) {
    auto left = a.constKeyValueBegin();
    auto right = b.constKeyValueBegin();
    for (; left != a.constKeyValueEnd() && right != b.constKeyValueEnd(); ++left, ++right) {
        if (left->first != right->first)
            return std::min(left->first, right->first);
        if (left->second != right->second)
            return left->first;
    }
    if (left != a.constKeyValueEnd())
        return left->first;
    if (right != b.constKeyValueEnd())
        return right->first;
    return {};
}

QStringList entriesOf(const QString& folder) {
    return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
}

// When each phase line appeared, from the start of the run.
struct Timeline {
    QMap<QString, qint64> phaseStartUs;
    qint64 endUs = 0;
    qint64 durationUs(const QString& phase) const {
        const qsizetype index = phases.indexOf(phase);
        const qint64 start = phaseStartUs.value(phase, -1);
        if (start < 0)
            return 0;
        const qint64 next = index + 1 < phases.size() ? phaseStartUs.value(phases[index + 1], endUs) : endUs;
        return std::max<qint64>(0, next - start);
    }
};

// Reads the client's output until `line` has appeared or it ended; blocking, so the moment is exact.
bool waitForLine(QProcess& client, QByteArray& out, const QString& line, std::chrono::milliseconds timeout) {
    QElapsedTimer clock;
    clock.start();
    const QByteArray wanted = line.toUtf8() + '\n';
    while (!out.contains(wanted)) {
        if (client.state() == QProcess::NotRunning || clock.elapsed() > timeout.count())
            return false;
        client.waitForReadyRead(50);
        out += client.readAllStandardOutput();
    }
    return true;
}
} // namespace

class TestInstallSoak : public QObject {
    Q_OBJECT

    std::unique_ptr<TestEnvironment> m_environment;
    ServiceProcess m_service;
    QTemporaryDir m_work;
    // Temporary folders for the client: one on the install folder's file system (the bundle is
    // moved into place), and one on another when there is one (it is copied).
    QTemporaryDir m_sameDeviceTemp;
    std::unique_ptr<QTemporaryDir> m_otherDeviceTemp;
    QMap<QString, Tree> m_references; // version -> the bundle as a clean install leaves it
    QMap<QString, Timeline> m_timelines;

    QString installRoot() const { return m_work.filePath(QStringLiteral("Quorvane")); }

    QProcessEnvironment clientEnvironment(const QString& temp, const QString& root) const {
        QProcessEnvironment environment = m_service.clientEnvironment();
        environment.insert(QStringLiteral("TMPDIR"), temp);
        environment.insert(QStringLiteral("QUORVANE_INSTALL_ROOT"), root);
        environment.insert(QStringLiteral("QUORVANE_LAUNCH_LOG"), m_work.filePath(QStringLiteral("launches.log")));
        return environment;
    }

    bool serveVersion(const QString& appSlug, const QString& name, const QString& version) {
        // 160 files, 3 MB in all: each phase takes long enough to be hit, and a round stays short.
        return m_service
            .control(QStringLiteral("generated-app"), {{QStringLiteral("slug"), appSlug},
                                                       {QStringLiteral("name"), name},
                                                       {QStringLiteral("totalBytes"), 3 * 1024 * 1024},
                                                       {QStringLiteral("fileCount"), 160},
                                                       {QStringLiteral("version"), version}})
            .has_value();
    }

    bool throttle(qint64 bytesPerSecond) {
        return m_service.setFault(QStringLiteral("download-throttle"),
                                  {{QStringLiteral("bytesPerSecond"), bytesPerSecond}});
    }

    bool signIn() { return ClientProcess::signIn(clientEnvironment(m_sameDeviceTemp.path(), installRoot())); }

    // Runs `quorvane install` to the end and notes when each phase began.
    Run installMeasured(const QString& temp, const QString& root, Timeline& timeline) {
        QProcess client;
        QElapsedTimer clock;
        clock.start();
        ClientProcess::start(client, {QStringLiteral("install"), slug}, clientEnvironment(temp, root));
        QByteArray out;
        for (const QString& phase : phases) {
            if (waitForLine(client, out, phase, 2min))
                timeline.phaseStartUs.insert(phase, clock.nsecsElapsed() / 1000);
        }
        client.waitForFinished(120000);
        timeline.endUs = clock.nsecsElapsed() / 1000;
        out += client.readAllStandardOutput();
        return {client.exitStatus() == QProcess::NormalExit ? client.exitCode() : -1, QString::fromUtf8(out),
                QString::fromUtf8(client.readAllStandardError())};
    }

    // The version whose tree the installed bundle is, byte for byte; empty with `why` otherwise.
    QString installedVersion(const QString& root, QString* why) const {
        const Tree installed = treeOf(QDir(root).filePath(bundleName));
        if (installed.isEmpty()) {
            *why = QStringLiteral("no app installed");
            return {};
        }
        QStringList differences;
        for (const QString& version : versions) {
            const QString difference = firstDifference(installed, m_references.value(version));
            if (difference.isEmpty())
                return version;
            differences << version + QStringLiteral(" differs at ") + difference;
        }
        *why = QStringLiteral("a mix: ") + differences.join(QStringLiteral("; "));
        return {};
    }

private Q_SLOTS:
    void initTestCase() {
        m_environment = std::make_unique<TestEnvironment>();
        QVERIFY(m_work.isValid() && m_sameDeviceTemp.isValid());
        struct stat shm {};
        struct stat work {};
        if (::stat("/dev/shm", &shm) == 0 && ::stat(QFile::encodeName(m_work.path()).constData(), &work) == 0 &&
            shm.st_dev != work.st_dev && ::access("/dev/shm", W_OK) == 0) {
            m_otherDeviceTemp = std::make_unique<QTemporaryDir>(QStringLiteral("/dev/shm/tst_installsoak-XXXXXX"));
            if (!m_otherDeviceTemp->isValid())
                m_otherDeviceTemp.reset();
        }
        QVERIFY2(m_service.start({QStringLiteral("--auto-approve"), QStringLiteral("member")}),
                 qPrintable(m_service.errorString()));
        QVERIFY(signIn());

        // The reference trees: each version installed cleanly into a folder of its own, throttled
        // as the rounds will be, which also measures how long each phase lasts.
        QVERIFY(throttle(qint64{8} * 1024 * 1024));
        for (const QString& version : versions) {
            QVERIFY(serveVersion(slug, appName, version));
            const QString root = m_work.filePath(QStringLiteral("reference-") + version);
            Timeline timeline;
            const Run run = installMeasured(m_sameDeviceTemp.path(), root, timeline);
            QVERIFY2(run.status == 0, qPrintable(run.err));
            m_references.insert(version, treeOf(QDir(root).filePath(bundleName)));
            QVERIFY(m_references.value(version).size() > 100);
            m_timelines.insert(version, timeline);
            QStringList figures;
            for (const QString& phase : phases)
                figures << phase + u' ' +
                               QString::number(static_cast<double>(timeline.durationUs(phase)) / 1000.0, 'f', 1) +
                               QStringLiteral(" ms");
            qInfo("clean install of %s: %s", qPrintable(version), qPrintable(figures.join(QStringLiteral(", "))));
        }
        QVERIFY(!firstDifference(m_references.value(versions[0]), m_references.value(versions[1])).isEmpty());
        QVERIFY(serveVersion(slug, appName, versions[0]));
        const Run first = ClientProcess::run({QStringLiteral("install"), slug},
                                             clientEnvironment(m_sameDeviceTemp.path(), installRoot()));
        QVERIFY2(first.status == 0, qPrintable(first.err));
    }

    void cleanupTestCase() { QVERIFY(m_service.clearFaults()); }

    // Each round updates the installed version to the other one and kills the client at a random
    // moment of a random phase; the next start must find one version whole and nothing left over.
    void killedUpdatesLeaveOneVersion() {
        const qint64 seed = qEnvironmentVariableIsSet("QUORVANE_SOAK_SEED")
                                ? qEnvironmentVariable("QUORVANE_SOAK_SEED").toLongLong()
                                : qint64(std::random_device()() & 0x7fffffff);
        const int rounds = qEnvironmentVariableIntValue("QUORVANE_SOAK_ROUNDS") > 0
                               ? qEnvironmentVariableIntValue("QUORVANE_SOAK_ROUNDS")
                               : 40;
        qInfo("seed %lld (QUORVANE_SOAK_SEED=%lld replays it), %d rounds", seed, seed, rounds);
        std::mt19937_64 random(static_cast<std::uint64_t>(seed));
        QVERIFY(throttle(qint64{8} * 1024 * 1024));

        QElapsedTimer clock;
        clock.start();
        QMap<QString, int> killsByPhase;
        int updated = 0;
        for (int round = 0; round < rounds; ++round) {
            QString why;
            const QString before = installedVersion(installRoot(), &why);
            QVERIFY2(!before.isEmpty(), qPrintable(why));
            const QString& target = versions[1 - versions.indexOf(before)];
            QVERIFY(serveVersion(slug, appName, target));

            const QString phase = phases[std::uniform_int_distribution<qsizetype>(0, phases.size() - 1)(random)];
            const qint64 longest = std::max(m_timelines.value(versions[0]).durationUs(phase),
                                            m_timelines.value(versions[1]).durationUs(phase));
            const qint64 delayUs = std::uniform_int_distribution<qint64>(0, longest)(random);
            const bool otherDevice = m_otherDeviceTemp && std::bernoulli_distribution(0.5)(random);
            const QString temp = otherDevice ? m_otherDeviceTemp->path() : m_sameDeviceTemp.path();
            const QProcessEnvironment environment = clientEnvironment(temp, installRoot());

            QProcess client;
            ClientProcess::start(client, {QStringLiteral("update"), slug}, environment);
            QByteArray out;
            const bool reached = waitForLine(client, out, phase, 2min);
            std::this_thread::sleep_for(std::chrono::microseconds(delayUs));
            const bool running = client.state() == QProcess::Running;
            ::kill(pid_t(client.processId()), SIGKILL);
            QVERIFY(client.waitForFinished(30000));
            const bool killed = running && client.exitStatus() == QProcess::CrashExit;
            if (killed)
                ++killsByPhase[phase];
            else
                QVERIFY2(reached && client.exitCode() == 0, client.readAllStandardError().constData());

            // The next start sweeps what the dead run left.
            const Run next = ClientProcess::run({QStringLiteral("apps")}, environment);
            QVERIFY2(next.status == 0, qPrintable(next.err));
            const QString after = installedVersion(installRoot(), &why);
            qInfo("round %d: %s, %s + %.1f ms%s, %s -> %s", round, otherDevice ? "copy" : "move", qPrintable(phase),
                  static_cast<double>(delayUs) / 1000.0, killed ? ", killed" : ", finished first", qPrintable(before),
                  qPrintable(after.isEmpty() ? why : after));
            QVERIFY2(!after.isEmpty(), qPrintable(QStringLiteral("round %1: %2").arg(round).arg(why)));
            if (!killed)
                QCOMPARE(after, target);
            updated += after == target ? 1 : 0;
            QCOMPARE(entriesOf(installRoot()), QStringList{bundleName});
            QCOMPARE(entriesOf(temp), QStringList());
        }
        QStringList kills;
        for (auto it = killsByPhase.cbegin(); it != killsByPhase.cend(); ++it)
            kills << it.key() + u' ' + QString::number(it.value());
        qInfo("%d rounds in %.1f s; killed in: %s; %d ended on the new version", rounds,
              static_cast<double>(clock.elapsed()) / 1000.0, qPrintable(kills.join(QStringLiteral(", "))), updated);
    }

    // Two clients install different apps into one folder at once and a third starts meanwhile: its
    // sweep leaves both alone. One of them is killed; the other finishes, and the next start takes
    // away what the dead one left.
    void twoClientsOneKilled() {
        const QString otherSlug = QStringLiteral("soak-other");
        const QString otherBundle = QStringLiteral("Soak Other.app");
        QVERIFY(serveVersion(otherSlug, QStringLiteral("Soak Other"), versions[0]));
        QString why;
        const QString before = installedVersion(installRoot(), &why);
        QVERIFY2(!before.isEmpty(), qPrintable(why));
        const QString& target = versions[1 - versions.indexOf(before)];
        QVERIFY(serveVersion(slug, appName, target));
        // Slow enough that both are still downloading while the third client runs; the update takes
        // the whole archive too, as its few changed files alone could arrive before the third starts.
        QVERIFY(throttle(qint64{512} * 1024));
        QVERIFY(m_service.setFault(QStringLiteral("download-ignore-range"), {}));

        const QString temp = m_sameDeviceTemp.path();
        const QProcessEnvironment environment = clientEnvironment(temp, installRoot());
        QProcess doomed;
        QProcess survivor;
        ClientProcess::start(doomed, {QStringLiteral("install"), otherSlug}, environment);
        ClientProcess::start(survivor, {QStringLiteral("update"), slug}, environment);
        QByteArray doomedOut;
        QByteArray survivorOut;
        QVERIFY(waitForLine(doomed, doomedOut, phases[0], 1min));
        QVERIFY(waitForLine(survivor, survivorOut, phases[0], 1min));
        // Both have their working folders and downloads under way.
        const auto workingFolders = [&] {
            return QDir(temp).entryList({QStringLiteral("quorvane-install-*")}, QDir::Dirs | QDir::Hidden);
        };
        QTRY_COMPARE_WITH_TIMEOUT(workingFolders().size(), 2, 10000);
        const auto snapshot = [&] {
            QStringList paths;
            for (const QString& folder : workingFolders()) {
                for (const QString& name : entriesOf(QDir(temp).filePath(folder)))
                    paths << folder + u'/' + name;
            }
            return paths + entriesOf(temp);
        };
        const QStringList live = snapshot();

        const Run third = ClientProcess::run({QStringLiteral("apps")}, environment);
        QCOMPARE(third.status, 0);
        QVERIFY2(doomed.state() == QProcess::Running && survivor.state() == QProcess::Running,
                 "both installations must still run while the third client sweeps");
        const QStringList afterSweep = snapshot();
        for (const QString& path : live)
            QVERIFY2(afterSweep.contains(path), qPrintable(path + QStringLiteral(" of a live run was removed")));

        ::kill(pid_t(doomed.processId()), SIGKILL);
        QVERIFY(doomed.waitForFinished(30000));
        QCOMPARE(doomed.exitStatus(), QProcess::CrashExit);
        QVERIFY(m_service.clearFaults());
        const Run finished = ClientProcess::finish(survivor, 2min);
        QVERIFY2(finished.status == 0, qPrintable(finished.err));
        QCOMPARE(installedVersion(installRoot(), &why), target);

        QCOMPARE(ClientProcess::run({QStringLiteral("apps")}, environment).status, 0);
        QCOMPARE(entriesOf(installRoot()), QStringList{bundleName});
        QCOMPARE(entriesOf(temp), QStringList());
        QVERIFY(!QFileInfo::exists(QDir(installRoot()).filePath(otherBundle)));
    }
};

QTEST_GUILESS_MAIN(TestInstallSoak)
#include "tst_installsoak.moc"
