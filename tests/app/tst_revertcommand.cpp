// "quorvane revert NAME" end to end: the kept version named by show and updates, a revert and a
// revert back, and revert runs killed at every moment, which leave one whole copy in the install
// folder and nothing else once the next start has tidied up.
#include "ClientProcess.h"
#include "ServiceProcess.h"
#include "TestEnvironment.h"

#include "install/BundleSignature.h"
#include "install/MinisignPublicKey.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <csignal>

using ClientProcess::Run;

namespace {
// Drives install, update, revert and remove through the real command line against a test service,
// and reads the outcome from the JSON answers, the printed text and the folders on disk. An update
// keeps the replaced version, and a revert swaps the installed and the kept one, so two reverts
// lead back to the start. One test follows that swap step by step; the other kills reverts part
// way and checks the signature of what remains. Both share one signed-in client, and each removes
// its app at the end.
constexpr qint64 MB = qint64{1000} * 1000;
const QString bigSlug = QStringLiteral("revert-big");
const QString bigName = QStringLiteral("Revert Big");
} // namespace

// initTestCase() must have signed the client in before any test runs, since the tests install from
// the service.
class TestRevertCommand : public QObject {
    Q_OBJECT

    std::unique_ptr<TestEnvironment> m_environment;
    ServiceProcess m_service;
    QTemporaryDir m_root;
    QTemporaryDir m_temp;
    // Empty means the data folder that the service's client environment already names.
    // keptFolder() has to be given the same folder that the client used.
    QString m_dataHome; // the client's XDG_DATA_HOME, when a row moves it

    QProcessEnvironment clientEnvironment() const {
        QProcessEnvironment environment = m_service.clientEnvironment();
        environment.insert(QStringLiteral("TMPDIR"), m_temp.path());
        environment.insert(QStringLiteral("QUORVANE_INSTALL_ROOT"), installRoot());
        if (!m_dataHome.isEmpty())
            environment.insert(QStringLiteral("XDG_DATA_HOME"), m_dataHome);
        return environment;
    }
    QString installRoot() const { return m_root.filePath(QStringLiteral("Quorvane")); }
    Run quorvane(const QStringList& arguments) const { return ClientProcess::run(arguments, clientEnvironment()); }

    // Runs a command with --json added and returns its object, or the first entry when the answer
    // is a list, as callers expect a single app. The exit status is not looked at: output that is
    // not JSON gives an empty object, whose values then fail the comparisons.
    QJsonObject json(const QStringList& arguments) const {
        const Run run = quorvane(arguments + QStringList{QStringLiteral("--json")});
        const QJsonDocument document = QJsonDocument::fromJson(run.out.toUtf8());
        return document.isArray() ? document.array().first().toObject() : document.object();
    }

    // Checks the bundle against the test service's own publisher key; a key that cannot be parsed
    // counts as not verified.
    bool verifies(const QString& bundle) const {
        const auto key = MinisignPublicKey::fromBase64(m_service.publisherKey());
        return key && BundleSignature::verify(bundle, {*key}, {}, BundleSignature::Modes::asInstalled);
    }

    QStringList everythingIn(const QString& folder) const {
        return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
    }

    // The one kept folder under `dataHome`.
    QString keptFolder(const QString& dataHome) const {
        // Anything but exactly one folder gives a null string, so a caller never gets an arbitrary
        // one of several.
        const QDir kept(dataHome + QStringLiteral("/Quorvane/Kept"));
        const QStringList keys = kept.entryList(QDir::Dirs | QDir::NoDotAndDotDot);
        return keys.size() == 1 ? kept.filePath(keys.first()) : QString();
    }

private Q_SLOTS:
    void initTestCase() {
        m_environment = std::make_unique<TestEnvironment>();
        QVERIFY2(m_service.start({QStringLiteral("--auto-approve"), QStringLiteral("member")}),
                 qPrintable(m_service.errorString()));
        QCOMPARE(quorvane({QStringLiteral("sign-out")}).status, 0);
        QVERIFY(ClientProcess::signIn(clientEnvironment()));
    }

    void revertNamesTheKeptVersion() {
        Run run = quorvane({QStringLiteral("install"), QStringLiteral("focus-flow")});
        QVERIFY2(run.status == 0, qPrintable(run.err));
        // Right after a fresh install the shelf's version is also the installed one, so this is
        // the version that the update should keep.
        const QString first = json({QStringLiteral("show"), QStringLiteral("focus-flow")}).value(u"version").toString();
        run = quorvane({QStringLiteral("revert"), QStringLiteral("Focus Flow")});
        QCOMPARE(run.status, 1);
        QCOMPARE(run.err.trimmed(), QStringLiteral("No earlier version of Focus Flow is kept."));

        // The service now offers a newer version. The update below installs it and moves the first
        // one into the kept place.
        const QString second = m_service.bumpVersion(QStringLiteral("focus-flow"));
        QVERIFY(quorvane({QStringLiteral("update"), QStringLiteral("focus-flow")}).status == 0);
        QJsonObject shown = json({QStringLiteral("show"), QStringLiteral("focus-flow")});
        QCOMPARE(shown.value(u"installedVersion").toString(), second);
        QCOMPARE(shown.value(u"keptVersion").toString(), first);
        QVERIFY(shown.value(u"keptBytes").toInteger() > 0);
        run = quorvane({QStringLiteral("show"), QStringLiteral("focus-flow")});
        // The version is escaped because its dots would otherwise match any character.
        QVERIFY2(run.out.contains(QRegularExpression(QStringLiteral("\nKept version +") +
                                                     QRegularExpression::escape(first) + QStringLiteral(" · "))),
                 qPrintable(run.out));

        run = quorvane({QStringLiteral("revert"), QStringLiteral("Focus Flow")});
        QVERIFY2(run.status == 0, qPrintable(run.err));
        QCOMPARE(run.out.trimmed(),
                 QStringLiteral("Reverted Focus Flow to %1. %2 is kept; revert again to go back.").arg(first, second));
        // Older than the shelf's again: an update is offered, and the kept version is the newer one.
        const QJsonObject pending = json({QStringLiteral("updates")});
        QCOMPARE(pending.value(u"name").toString(), QStringLiteral("Focus Flow"));
        QCOMPARE(pending.value(u"installedVersion").toString(), first);
        QCOMPARE(pending.value(u"keptVersion").toString(), second);

        // The second revert undoes the first: installed goes from first back to second, and kept
        // from second back to first.
        run = quorvane({QStringLiteral("revert"), QStringLiteral("Focus Flow")});
        QVERIFY2(run.status == 0, qPrintable(run.err));
        shown = json({QStringLiteral("show"), QStringLiteral("focus-flow")});
        QCOMPARE(shown.value(u"installedVersion").toString(), second);
        QCOMPARE(shown.value(u"keptVersion").toString(), first);

        // Removing the app takes its kept version along.
        QCOMPARE(quorvane({QStringLiteral("remove"), QStringLiteral("Focus Flow"), QStringLiteral("--yes")}).status, 0);
        // The key must be absent altogether, not merely empty.
        QVERIFY(!json({QStringLiteral("show"), QStringLiteral("focus-flow")}).contains(u"keptVersion"));
        QCOMPARE(everythingIn(keptFolder(m_environment->dataHome())), QStringList());

        run = quorvane({QStringLiteral("revert")});
        QCOMPARE(run.status, 2);
        run = quorvane({QStringLiteral("revert"), QStringLiteral("Nowhere")});
        QCOMPARE(run.status, 1);
        QCOMPARE(run.err.trimmed(), QStringLiteral("Nowhere is not installed."));
    }

    void killedRevert_data() {
        QTest::addColumn<bool>("otherFileSystem");
        QTest::newRow("one file system") << false;
        QTest::newRow("kept folder on another file system") << true;
    }

    // A revert killed at any moment: the install folder holds exactly one whole copy, of one of the
    // two versions; the next start tidies the rest. On one file system the kept copy survives too.
    void killedRevert() {
        QFETCH(bool, otherFileSystem);
        QTemporaryDir otherDisk(QStringLiteral("/dev/shm/quorvane-revert-XXXXXX"));
        m_dataHome = otherFileSystem ? otherDisk.path() : m_environment->dataHome();
        // A failed check returns from the test at once; the guard still resets the folder, so
        // later client runs do not inherit this row's.
        const auto restore = qScopeGuard([this] { m_dataHome.clear(); });
        // Large enough, at 60,000,000 bytes, for a revert to last a while and for kills to land
        // inside it.
        QVERIFY(m_service.addGeneratedApp(bigSlug, bigName, 60 * MB, 600));
        QVERIFY(quorvane({QStringLiteral("install"), bigSlug}).status == 0);
        const QString first = json({QStringLiteral("show"), bigSlug}).value(u"installedVersion").toString();
        const QString second = m_service.bumpVersion(bigSlug);
        QVERIFY(quorvane({QStringLiteral("update"), bigSlug}).status == 0);
        const QString bundle = QDir(installRoot()).filePath(bigName + QStringLiteral(".app"));
        // Looked up once, while the kept copy is certain to exist, and reused after every kill.
        const QString kept = keptFolder(m_dataHome);
        QVERIFY(QFileInfo(kept + u'/' + bigName + QStringLiteral(".app")).isDir());

        // How long a whole run takes, to spread the kills over it.
        QElapsedTimer clock;
        // The time covers the whole process, its start included, as the kills are also counted
        // from the start. This revert leaves the first version installed and the second kept.
        clock.start();
        QCOMPARE(quorvane({QStringLiteral("revert"), bigName}).status, 0);
        const qint64 whole = clock.elapsed();

        constexpr int rounds = 12;
        // Round 0 would kill at once and round 12 only after the full time, so the rounds run from
        // 1 to 11.
        for (int round = 1; round < rounds; ++round) {
            QProcess client;
            ClientProcess::start(client, {QStringLiteral("revert"), bigName}, clientEnvironment());
            // processId() is 0 until the process has started, and kill() with 0 would signal the
            // test's own process group.
            QVERIFY(client.waitForStarted());
            // Multiplying before dividing keeps the steps even: with a whole run of 240 ms, round
            // 1 kills after 20 ms and round 11 after 220 ms.
            QThread::msleep(quint64(whole * round / rounds));
            ::kill(pid_t(client.processId()), SIGKILL);
            // The exit status is not checked, as a late round may end before its kill; the checks
            // below hold for that case too.
            QVERIFY(client.waitForFinished(10000));

            // Hidden entries are left out on purpose: a killed run may leave some until the next
            // start. After that start everythingIn() counts them too, and none may remain.
            QStringList visible = QDir(installRoot()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
            QCOMPARE(visible, QStringList{bigName + QStringLiteral(".app")});
            QVERIFY2(verifies(bundle), qPrintable(QStringLiteral("round %1").arg(round)));

            // The next start.
            QCOMPARE(quorvane({QStringLiteral("apps")}).status, 0);
            QCOMPARE(everythingIn(installRoot()), QStringList{bigName + QStringLiteral(".app")});
            const QJsonObject shown = json({QStringLiteral("show"), bigSlug});
            const QString installed = shown.value(u"installedVersion").toString();
            // Either version is right, depending on whether the kill came before or after the
            // swap.
            QVERIFY(installed == first || installed == second);
            const QStringList keptFiles = everythingIn(kept);
            // Across file systems a kill may cost the kept copy, so an empty folder is accepted
            // there. Whatever is kept must still be complete: the bundle with its .json file, the
            // other version of the two, and a valid signature.
            if (!otherFileSystem || !keptFiles.isEmpty()) {
                // The parentheses keep the macro from splitting the list at its comma. The order
                // is that of everythingIn(), which sorts by name.
                QCOMPARE(keptFiles,
                         (QStringList{bigName + QStringLiteral(".app"), bigName + QStringLiteral(".app.json")}));
                QCOMPARE(shown.value(u"keptVersion").toString(), installed == first ? second : first);
                QVERIFY(verifies(kept + u'/' + bigName + QStringLiteral(".app")));
            }
        }
        // Leaves no app and no kept copy behind, so the next row starts with a fresh install.
        QCOMPARE(quorvane({QStringLiteral("remove"), bigName, QStringLiteral("--yes")}).status, 0);
        QCOMPARE(everythingIn(kept), QStringList());
    }
};

QTEST_GUILESS_MAIN(TestRevertCommand)
#include "tst_revertcommand.moc"
