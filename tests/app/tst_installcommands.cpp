// The install, update and open commands end to end: a real sign-in through the loopback listener,
// quorvane-service, the Secret Service and an install folder in a temporary directory.
#include "ClientProcess.h"
#include "ServiceProcess.h"
#include "TestEnvironment.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>

#include <csignal>

#include <unistd.h>

using ClientProcess::Run;

// The tests share one service, one install folder and one temporary folder, and Qt Test runs them
// in the order of their declaration. What one test installs is therefore still there for the next,
// unless that one empties the install folder first. Faults and membership changes live in the
// service and outlast the client run they were set for, so a test has to take them back itself.
class TestInstallCommands : public QObject {
    Q_OBJECT

    std::unique_ptr<TestEnvironment> m_environment;
    // Declared after m_environment and thus destroyed before it, as members go in reverse order.
    ServiceProcess m_service;
    QTemporaryDir m_root;
    // Kept apart from m_root so that a test can demand that it is empty after a cancelled run,
    // whatever is installed.
    QTemporaryDir m_temp; // the client's temporary folder: downloads and working folders

    // Built anew for each call and returned by value, so a test can change its copy, as
    // smallTemporaryDisk does with TMPDIR, without touching later runs.
    QProcessEnvironment clientEnvironment() const {
        QProcessEnvironment environment = m_service.clientEnvironment();
        environment.insert(QStringLiteral("TMPDIR"), m_temp.path());
        environment.insert(QStringLiteral("QUORVANE_INSTALL_ROOT"), installRoot());
        environment.insert(QStringLiteral("QUORVANE_LAUNCH_LOG"), launchLog());
        return environment;
    }
    QString installRoot() const { return m_root.filePath(QStringLiteral("Quorvane")); }
    // The log lies beside the install folder, not in it. Otherwise it would turn up in the listing
    // that interruptCancels compares with a single app.
    QString launchLog() const { return m_root.filePath(QStringLiteral("launches.log")); }

    // Returns with the exit status, that is, once the client has ended. Tests that must act on a
    // running client use ClientProcess::start and finish instead.
    Run quorvane(const QStringList& arguments) const { return ClientProcess::run(arguments, clientEnvironment()); }

    bool signIn() { return ClientProcess::signIn(clientEnvironment()); }

private Q_SLOTS:
    void initTestCase() {
        m_environment = std::make_unique<TestEnvironment>();
        // A failure in initTestCase keeps the test functions from running, so they can count on a
        // started service and a signed-out client. The sign-out has to give 0 whether or not a
        // sign-in was stored.
        QVERIFY2(m_service.start({QStringLiteral("--auto-approve"), QStringLiteral("member")}),
                 qPrintable(m_service.errorString()));
        // The shared Secret Service may still hold a sign-in an earlier test left behind.
        QCOMPARE(quorvane({QStringLiteral("sign-out")}).status, 0);
    }

    // Has to stay ahead of the tests that call signIn(), because it relies on the signed-out state
    // that initTestCase leaves.
    void signedOutInstallAsksToSignIn() {
        const Run run = quorvane({QStringLiteral("install"), QStringLiteral("focus-flow")});
        QCOMPARE(run.status, 1);
        QCOMPARE(run.err.trimmed(), QStringLiteral("Sign in to install apps."));
    }

    // Takes one app through its whole course: install it, publish a newer version, see it listed
    // as outdated, update it, see the list cleared and open it. Each step needs the state left by
    // the one before.
    void installUpdateOpen() {
        QVERIFY(signIn());

        Run run = quorvane({QStringLiteral("install"), QStringLiteral("focus-flow")});
        QVERIFY2(run.status == 0, qPrintable(run.err));
        // Not a terminal: one line per phase.
        const QStringList lines = run.out.split(u'\n', Qt::SkipEmptyParts);
        QCOMPARE(lines.mid(0, 5), (QStringList{QStringLiteral("Checking entitlement…"), QStringLiteral("Downloading…"),
                                               QStringLiteral("Unpacking…"), QStringLiteral("Installing…"),
                                               QStringLiteral("Finishing…")}));
        // value() gives an empty string when there are fewer than six lines, so a short output
        // fails the comparison instead of running past the end of the list.
        QCOMPARE(lines.value(5), QStringLiteral("Installed ") + installRoot() + QStringLiteral("/Focus Flow.app"));

        // The service now offers a newer version than the one just installed, which is what makes
        // the app outdated. An empty string means that the bump failed.
        const QString version = m_service.bumpVersion(QStringLiteral("focus-flow"));
        QVERIFY(!version.isEmpty());
        run = quorvane({QStringLiteral("updates")});
        QCOMPARE(run.status, 0);
        QVERIFY2(run.out.contains(QStringLiteral("Focus Flow")), qPrintable(run.out));

        run = quorvane({QStringLiteral("update"), QStringLiteral("--all")});
        QVERIFY2(run.status == 0, qPrintable(run.err));
        run = quorvane({QStringLiteral("updates")});
        QVERIFY2(run.out.contains(QStringLiteral("up to date")), qPrintable(run.out));

        // open takes the app's name, while install and update take its slug.
        run = quorvane({QStringLiteral("open"), QStringLiteral("Focus Flow")});
        QVERIFY2(run.status == 0, qPrintable(run.err));
        // The launch may be logged after the command has returned, hence the wait. A log that
        // doesn't exist yet counts as size 0.
        QTRY_VERIFY_WITH_TIMEOUT(QFile(launchLog()).size() > 0, 10000);
    }

    // A failure in the member's words on stderr; --json adds its cause and the installer's detail.
    void failureInWordsAndJson() {
        QVERIFY(signIn());
        // The fault stays set for both runs below, so the plain and the JSON form describe the
        // same failure.
        QVERIFY(m_service.setFault(QStringLiteral("archive-tampered")));
        const QString sentence = QStringLiteral("Pixel Forge wasn’t installed: its signature couldn’t be checked.");
        Run run = quorvane({QStringLiteral("install"), QStringLiteral("pixel-forge")});
        QCOMPARE(run.status, 1);
        // Compares the end, not the whole of stderr, so other lines may come before the sentence.
        QVERIFY2(run.err.endsWith(sentence + u'\n'), qPrintable(run.err));
        run = quorvane({QStringLiteral("install"), QStringLiteral("pixel-forge"), QStringLiteral("--json")});
        QCOMPARE(run.status, 1);
        // With --json the error is read from stdout, as an object under the key "error". Output
        // that isn't JSON gives empty objects here and fails at the comparisons below.
        const QJsonObject error = QJsonDocument::fromJson(run.out.toUtf8()).object().value(u"error").toObject();
        QCOMPARE(error.value(u"message").toString(), sentence);
        QCOMPARE(error.value(u"cause").toString(), QStringLiteral("signature"));
        QCOMPARE(error.value(u"detail").toString(), QStringLiteral("Downloaded archive did not contain a valid .app."));
        QVERIFY(m_service.clearFaults());
        QVERIFY(!QFileInfo::exists(installRoot() + QStringLiteral("/Pixel Forge.app")));
    }

    // Ctrl-C or a request to end while the archive arrives: the run removes its download and working
    // folder, keeps the installed copy and says so.
    void interruptCancels_data() {
        QTest::addColumn<int>("signal");
        QTest::newRow("Ctrl-C") << int(SIGINT);
        QTest::newRow("SIGTERM") << int(SIGTERM);
    }

    void interruptCancels() {
        QFETCH(int, signal);
        QVERIFY(signIn());
        // Installs the app if no earlier test has left it, so this test also works when it is run
        // alone.
        if (!QFileInfo::exists(installRoot() + QStringLiteral("/Focus Flow.app")))
            QCOMPARE(quorvane({QStringLiteral("install"), QStringLiteral("focus-flow")}).status, 0);
        QFile plist(installRoot() + QStringLiteral("/Focus Flow.app/Contents/Info.plist"));
        QVERIFY(plist.open(QIODevice::ReadOnly));
        // The bytes are kept to show afterwards that the cancelled update left the installed copy
        // as it was.
        const QByteArray before = plist.readAll();
        plist.close();
        // Without a newer version the update would have nothing to download and so nothing to
        // interrupt.
        QVERIFY(!m_service.bumpVersion(QStringLiteral("focus-flow")).isEmpty());
        QVERIFY(m_service.setFault(QStringLiteral("download-throttle"), {{QStringLiteral("bytesPerSecond"), 4096}}));
        // Without ranges the update downloads the whole archive, slowly enough to be stopped: the
        // few changed files alone arrive before a look at the folder can see them.
        QVERIFY(m_service.setFault(QStringLiteral("download-ignore-range"), {}));

        QProcess client;
        ClientProcess::start(client, {QStringLiteral("update"), QStringLiteral("focus-flow")}, clientEnvironment());
        // Reading empties the process's buffer, so the output is gathered here across the polls.
        // Otherwise a phase line seen in one poll would be lost to the next.
        QByteArray out;
        // True once the phase has been announced and a single working folder holds a download file
        // under one of its two names. Waiting for the file as well makes sure that the signal
        // arrives when there is something to clean up. The size check also guards first() against
        // an empty list.
        const auto downloading = [&] {
            out += client.readAllStandardOutput();
            // The working folder, with the download under way inside it.
            const QStringList folders = QDir(m_temp.path()).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
            return out.contains("Downloading…") && folders.size() == 1 &&
                   !QDir(m_temp.filePath(folders.first()))
                        .entryList({QStringLiteral("quorvane-dl-*.zip"), QStringLiteral("changes.part")})
                        .isEmpty();
        };
        // Describes the state for a failed wait: the output so far, the files found at any depth
        // and the process state, separated by bars.
        const auto seen = [&] {
            QStringList found;
            QDirIterator it(m_temp.path(), QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden,
                            QDirIterator::Subdirectories);
            while (it.hasNext())
                found.append(it.next());
            return QString::fromUtf8(out) + u'|' + found.join(u',') + u'|' + QString::number(client.state());
        };
        QVERIFY2(QTest::qWaitFor(downloading, 60000), qPrintable(seen()));
        ::kill(pid_t(client.processId()), signal);
        const Run run = ClientProcess::finish(client, std::chrono::seconds(30));
        // Comes before the comparisons because a failing one leaves the function at once, and the
        // slow download would then carry over into later tests.
        QVERIFY(m_service.clearFaults());
        QCOMPARE(run.status, 1);
        // The last line: the shelf's diagnostics may come before it.
        QCOMPARE(run.err.trimmed().split(u'\n').last(), QStringLiteral("Install cancelled."));
        // Hidden entries are listed too, so a leftover dot file also fails the test.
        QCOMPARE(QDir(m_temp.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList());
        QVERIFY(plist.open(QIODevice::ReadOnly));
        QCOMPARE(plist.readAll(), before);
        // Expects Focus Flow to be the sole entry. A test placed before this one that leaves
        // another app installed would break it.
        QCOMPARE(QDir(installRoot()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                 QStringList{QStringLiteral("Focus Flow.app")});
    }

    // Two installations of one app at once: the second is refused while the first holds the app,
    // and the first goes on undisturbed.
    void secondInstallOfTheSameAppIsRefused() {
        QVERIFY(signIn());
        QVERIFY(!m_service.bumpVersion(QStringLiteral("focus-flow")).isEmpty());
        // At 4096 bytes a second the first run stays in its download long enough for the second to
        // start, be refused and end.
        QVERIFY(m_service.setFault(QStringLiteral("download-throttle"), {{QStringLiteral("bytesPerSecond"), 4096}}));
        QProcess first;
        ClientProcess::start(first, {QStringLiteral("install"), QStringLiteral("focus-flow")}, clientEnvironment());
        QByteArray out;
        // The second run must not start earlier: the first one's download phase is the sign that
        // it already holds the app.
        QVERIFY(QTest::qWaitFor(
            [&] {
                out += first.readAllStandardOutput();
                return out.contains("Downloading…");
            },
            60000));
        const Run second = quorvane({QStringLiteral("install"), QStringLiteral("focus-flow")});
        QCOMPARE(second.status, 1);
        QCOMPARE(second.err.trimmed().split(u'\n').last(),
                 QStringLiteral("Focus Flow is being installed by another Quorvane window or command."));
        // Shows that the refusal didn't end the first run. It is then interrupted rather than left
        // to finish its slow download.
        QVERIFY(first.state() == QProcess::Running);
        ::kill(pid_t(first.processId()), SIGINT);
        const Run ended = ClientProcess::finish(first, std::chrono::seconds(30));
        // Needed before the third run too, which would otherwise download at the throttled speed.
        QVERIFY(m_service.clearFaults());
        QCOMPARE(ended.err.trimmed().split(u'\n').last(), QStringLiteral("Install cancelled."));
        // The app is free again once the first run has ended.
        const Run again = quorvane({QStringLiteral("install"), QStringLiteral("focus-flow")});
        QVERIFY2(again.status == 0, qPrintable(again.err));
    }

    // update --all with two outdated apps: each with its own lines as "update SLUG" prints them, one
    // after the other, and a summary; a failure names the app and ends with status 1.
    void updateAll_data() {
        // An empty slug means that no fault is set and both updates succeed.
        QTest::addColumn<QString>("brokenSlug");
        QTest::newRow("both updated") << QString();
        QTest::newRow("one fails") << QStringLiteral("habit-loop");
    }

    void updateAll() {
        QFETCH(QString, brokenSlug);
        QVERIFY(signIn());
        // Removes what earlier tests or the previous row installed, so that --all meets just the
        // two apps below and the count in the summary holds. A folder that is already gone counts
        // as removed.
        QVERIFY(QDir(installRoot()).removeRecursively());
        for (const QString& slug : {QStringLiteral("timebox"), QStringLiteral("habit-loop")}) {
            // The order matters: the app is installed at the current version and then the service
            // moves on, which leaves the copy outdated.
            QCOMPARE(quorvane({QStringLiteral("install"), slug}).status, 0);
            QVERIFY(!m_service.bumpVersion(slug).isEmpty());
        }
        // The slug confines the fault to one app, so the other one can still be updated in the
        // same run.
        if (!brokenSlug.isEmpty())
            QVERIFY(m_service.setFault(QStringLiteral("archive-tampered"), {{QStringLiteral("slug"), brokenSlug}}));
        const Run run = quorvane({QStringLiteral("update"), QStringLiteral("--all")});
        QVERIFY(m_service.clearFaults());
        const QStringList phases{QStringLiteral("Checking entitlement…"), QStringLiteral("Downloading…"),
                                 QStringLiteral("Unpacking…"), QStringLiteral("Installing…"),
                                 QStringLiteral("Finishing…")};
        const QStringList lines = run.out.split(u'\n', Qt::SkipEmptyParts);
        // The shelf lists Habit Loop before Timebox.
        QCOMPARE(lines.value(0), QStringLiteral("Habit Loop"));
        const qsizetype timebox = lines.indexOf(QStringLiteral("Timebox"));
        QVERIFY2(timebox > 0, qPrintable(run.out));
        QCOMPARE(lines.mid(timebox + 1, 5), phases);
        // The name is followed by five phases and the result. With Timebox at 7, the phases take 8
        // to 12 and this line is 13.
        QCOMPARE(lines.value(timebox + 6),
                 QStringLiteral("Installed ") + installRoot() + QStringLiteral("/Timebox.app"));
        if (brokenSlug.isEmpty()) {
            QCOMPARE(run.status, 0);
            QCOMPARE(lines.mid(1, 5), phases);
            QCOMPARE(lines.last(), QStringLiteral("Updated 2 apps."));
            QVERIFY(quorvane({QStringLiteral("updates")}).out.contains(QStringLiteral("up to date")));
        } else {
            // Habit Loop comes first and fails, yet the checks above have found Timebox installed:
            // one failure doesn't stop the rest, but it does decide the exit status.
            QCOMPARE(run.status, 1);
            QVERIFY(
                !run.out.contains(QStringLiteral("Installed ") + installRoot() + QStringLiteral("/Habit Loop.app")));
            const QStringList errors = run.err.trimmed().split(u'\n');
            QVERIFY2(errors.contains(QStringLiteral("Habit Loop wasn’t updated: its signature couldn’t be checked.")),
                     qPrintable(run.err));
            QCOMPARE(errors.last(), QStringLiteral("Updated 1 of 2 apps. Not updated: Habit Loop."));
        }
    }

    // A file system of 8 MiB as the temporary folder (a tmpfs in a private mount namespace, so root
    // only): an announced archive of 20 MB stops before anything is written; without a length the
    // disk fills up and the run says so.
    void smallTemporaryDisk_data() {
        QTest::addColumn<bool>("announced");
        QTest::addColumn<QString>("message");
        // The tmpfs has 8 × 1024 × 1024 = 8388608 bytes, about 8.4 MB in decimal units, which fits
        // "8\.\d MB free". The digits left open allow for small differences in size.
        QTest::newRow("announced") << true
                                   << QStringLiteral("^Not enough disk space to install Big App: about 16\\d\\.\\d MB "
                                                     "needed, 8\\.\\d MB free\\.$");
        // The anchors keep the two messages apart: here the sentence must end right after the
        // name, so the form with numbers doesn't match.
        QTest::newRow("filled up") << false << QStringLiteral("^Not enough disk space to install Big App\\.$");
    }

    void smallTemporaryDisk() {
        QFETCH(bool, announced);
        QFETCH(QString, message);
        if (::geteuid() != 0)
            QSKIP("Mounting a tmpfs needs root.");
        QVERIFY(signIn());
        QVERIFY(m_service.addGeneratedApp(QStringLiteral("big-app"), QStringLiteral("Big App"),
                                          qint64{20} * 1000 * 1000, 2));
        // Without a length the client can't compare sizes beforehand and runs into the full disk
        // while writing.
        if (!announced)
            QVERIFY(m_service.setFault(QStringLiteral("download-no-content-length")));
        // Serves as the mount point. The tmpfs is mounted in the namespace of the child process,
        // so this folder itself stays empty and can be removed as usual.
        QTemporaryDir small;
        QProcessEnvironment environment = clientEnvironment();
        environment.insert(QStringLiteral("TMPDIR"), small.path());
        QProcess client;
        client.setProcessEnvironment(ClientProcess::checkedEnvironment(environment));
        // The shell mounts the tmpfs and then replaces itself with the client, so the exit status
        // is the client's own. After the -c script, the client's path becomes $0 and "install
        // big-app" becomes $@. Status 77 is set apart for a failed mount.
        client.start(QStringLiteral("unshare"),
                     {QStringLiteral("-m"), QStringLiteral("sh"), QStringLiteral("-c"),
                      QStringLiteral("mount -t tmpfs -o size=8m tmpfs \"$TMPDIR\" || exit 77; exec \"$0\" \"$@\""),
                      TestEnvironment::clientBinary(), QStringLiteral("install"), QStringLiteral("big-app")});
        client.closeWriteChannel();
        const Run run = ClientProcess::finish(client);
        QVERIFY(m_service.clearFaults());
        // Checked after the faults are cleared, since QSKIP leaves the function too.
        if (run.status == 77)
            QSKIP("No private tmpfs mount here.");
        QCOMPARE(run.status, 1);
        // The message has a line of its own; a log line of the shelf may come after it.
        const QStringList lines = run.err.trimmed().split(u'\n');
        // Tries the pattern on one line at a time, so that ^ and $ stand for the ends of that line
        // and not of the whole output.
        QVERIFY2(std::any_of(lines.cbegin(), lines.cend(),
                             [&](const QString& line) { return QRegularExpression(message).match(line).hasMatch(); }),
                 qPrintable(run.err));
        QVERIFY(!QFileInfo::exists(installRoot() + QStringLiteral("/Big App.app")));
    }

    // The install gate and the service's refusals end in the install button's words.
    void refusalsInTheButtonsWords_data() {
        // An empty membership or fault leaves that side of the service unchanged, so each row
        // brings about its refusal in one way.
        QTest::addColumn<QJsonObject>("membership");
        QTest::addColumn<QString>("fault");
        QTest::addColumn<QJsonObject>("faultParams");
        QTest::addColumn<QString>("message");
        const QString membership = QStringLiteral("Purchase a subscription to download apps.");
        QTest::newRow("locked for the account")
            << QJsonObject{{QStringLiteral("membershipActive"), false}} << QString() << QJsonObject{} << membership;
        QTest::newRow("coming soon for the account")
            << QJsonObject{{QStringLiteral("comingSoon"), QJsonArray{QStringLiteral("focus-flow")}}} << QString()
            << QJsonObject{} << QStringLiteral("Coming soon — not available to download yet");
        // The 403 is confined to the download endpoint, so the refusal comes from there, and it
        // has to read the same as a missing membership.
        QTest::newRow("download refused")
            << QJsonObject{} << QStringLiteral("api-status")
            << QJsonObject{{QStringLiteral("status"), 403}, {QStringLiteral("endpoint"), QStringLiteral("download")}}
            << membership;
    }

    void refusalsInTheButtonsWords() {
        QFETCH(QJsonObject, membership);
        QFETCH(QString, fault);
        QFETCH(QJsonObject, faultParams);
        QVERIFY(signIn());
        // Without a copy from an earlier test, the check at the end proves that the refused run
        // installed nothing.
        QVERIFY(QDir(installRoot()).removeRecursively());
        if (!membership.isEmpty())
            QVERIFY(m_service.setMembership(QStringLiteral("member"), membership));
        if (!fault.isEmpty())
            QVERIFY(m_service.setFault(fault, faultParams));
        const Run run = quorvane({QStringLiteral("install"), QStringLiteral("focus-flow")});
        QVERIFY(m_service.clearFaults());
        // Puts back both fields whatever the row changed, and does so before the comparisons. A
        // failing row would otherwise leave the account locked for the next one.
        QVERIFY(m_service.setMembership(QStringLiteral("member"), {{QStringLiteral("membershipActive"), true},
                                                                   {QStringLiteral("comingSoon"), QJsonArray{}}}));
        QCOMPARE(run.status, 1);
        // QTEST compares with the "message" column of the current row, which is why that column
        // isn't fetched above.
        QTEST(run.err.trimmed().split(u'\n').last(), "message");
        QVERIFY(!QFileInfo::exists(installRoot() + QStringLiteral("/Focus Flow.app")));
    }

    void failures_data() {
        // Status 1 stands for a request that was understood but couldn't be carried out, 2 for
        // wrong arguments. An empty message asks for some text on stderr without fixing its
        // wording.
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("message");
        QTest::newRow("open, not installed") << QStringList{QStringLiteral("open"), QStringLiteral("Nope")} << 1
                                             << QStringLiteral("Install failed: Nope.app is not installed.");
        // Unlike the case in refusalsInTheButtonsWords, no account setting is made for this app.
        QTest::newRow("install, coming soon on the shelf")
            << QStringList{QStringLiteral("install"), QStringLiteral("mask-mail")} << 1 << QString();
        QTest::newRow("install, no slug") << QStringList{QStringLiteral("install")} << 2 << QString();
        QTest::newRow("update, slug and --all")
            << QStringList{QStringLiteral("update"), QStringLiteral("--all"), QStringLiteral("x")} << 2 << QString();
    }

    // Doesn't sign in itself and takes the sign-in state as the earlier tests left it, so new rows
    // shouldn't depend on that state.
    void failures() {
        QFETCH(QStringList, arguments);
        QFETCH(int, status);
        QFETCH(QString, message);
        const Run run = quorvane(arguments);
        QCOMPARE(run.status, status);
        QVERIFY(!run.err.isEmpty());
        if (!message.isEmpty())
            QCOMPARE(run.err.trimmed(), message);
    }
};

// Provides the QCoreApplication that the timed waits use to process events, without needing a
// display.
QTEST_GUILESS_MAIN(TestInstallCommands)
#include "tst_installcommands.moc"
