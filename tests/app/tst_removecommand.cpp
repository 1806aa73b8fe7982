// `quorvane remove`: to the trash of the test's data folder, deleted for good only with a yes, and
// the shelf no longer shows the app as installed.
#include "ClientProcess.h"
#include "ServiceProcess.h"
#include "TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>

using ClientProcess::Run;

// Plants small hand-written app bundles in a private install folder, runs the real command line
// against a test service, and checks what `remove` printed, its exit status and what is on disk
// afterwards. The bundles do not come from the client's own install, so no download or sign-in is
// involved. The environment and the service are set up once and shared; each test installs the app
// it needs, and cleanup() clears the trash and the install folder, so the tests do not depend on
// each other's order.
class TestRemoveCommand : public QObject {
    Q_OBJECT

    std::unique_ptr<TestEnvironment> m_environment;
    ServiceProcess m_service;
    // Doubles as the client's HOME, and the install folder lies inside it, so the home trash is
    // the one that serves the bundles.
    QTemporaryDir m_root;

    QString installRoot() const { return m_root.filePath(QStringLiteral("Quorvane")); }
    QString trash() const { return m_environment->dataHome() + QStringLiteral("/Trash"); }

    Run quorvane(const QStringList& arguments) const {
        QProcessEnvironment environment = m_service.clientEnvironment();
        environment.insert(QStringLiteral("QUORVANE_INSTALL_ROOT"), installRoot());
        // The trash of the home folder's file system is the one under XDG_DATA_HOME.
        environment.insert(QStringLiteral("HOME"), m_root.path());
        return ClientProcess::run(arguments, environment);
    }

    // Writes the least that passes for an installed app: "Focus Flow" becomes Focus
    // Flow.app/Contents/Info.plist under the install folder, with version 1.0. To be listed as
    // installed, the name must also be that of an app on the service's shelf.
    void install(const QString& name) {
        const QString contents = installRoot() + u'/' + name + QStringLiteral(".app/Contents");
        QVERIFY(QDir().mkpath(contents));
        QFile plist(contents + QStringLiteral("/Info.plist"));
        QVERIFY(plist.open(QIODevice::WriteOnly));
        plist.write("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>"
                    "<key>CFBundleShortVersionString</key><string>1.0</string></dict></plist>\n");
    }

    // Whether `shelf` shows the app as installed.
    bool listedAsInstalled(const QString& name) const {
        const Run run = quorvane({QStringLiteral("shelf"), QStringLiteral("--json")});
        const QJsonDocument document = QJsonDocument::fromJson(run.out.toUtf8());
        // Takes a bare array as well as an object holding "apps". Output that is not JSON yields
        // an empty list, and so false.
        const QJsonArray apps = document.isArray() ? document.array() : document.object().value(u"apps").toArray();
        for (const QJsonValue app : apps) {
            if (app.toObject().value(u"name").toString() == name)
                return app.toObject().value(u"installed").toBool();
        }
        // Also the answer for an app that the shelf does not list at all.
        return false;
    }

private Q_SLOTS:
    void initTestCase() {
        m_environment = std::make_unique<TestEnvironment>();
        QVERIFY2(m_service.start(), qPrintable(m_service.errorString()));
    }

    void cleanup() {
        // The trash path is a plain file after deletesOnlyWithAYes() and a folder after
        // movesToTheTrash(). Each of the two calls handles one case and has no effect in the
        // other; a file left behind would block the trash for the next test.
        QFile::remove(trash());
        QDir(trash()).removeRecursively();
        QDir(installRoot()).removeRecursively();
    }

    void movesToTheTrash() {
        install(QStringLiteral("Focus Flow"));
        // Shows that the shelf knows this name, so that the false expected at the end comes from
        // the removal.
        QVERIFY(listedAsInstalled(QStringLiteral("Focus Flow")));
        const Run run = quorvane({QStringLiteral("remove"), QStringLiteral("Focus Flow")});
        QVERIFY2(run.status == 0, qPrintable(run.err));
        QCOMPARE(run.out, QStringLiteral("Moved Focus Flow to the Trash.\n"));
        QVERIFY(QFileInfo(trash() + QStringLiteral("/files/Focus Flow.app/Contents/Info.plist")).isFile());
        QVERIFY(!QFileInfo::exists(installRoot() + QStringLiteral("/Focus Flow.app")));
        QVERIFY(!listedAsInstalled(QStringLiteral("Focus Flow")));
    }

    // Without a trash: no deletion without a yes, and without a terminal there is no question.
    void deletesOnlyWithAYes() {
        install(QStringLiteral("Focus Flow"));
        // A plain file where the trash folder belongs keeps the client from creating it. The data
        // folder may not exist yet, hence the mkpath before the open.
        QFile blocker(trash());
        QVERIFY(QDir().mkpath(m_environment->dataHome()));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();

        Run run = quorvane({QStringLiteral("remove"), QStringLiteral("Focus Flow")});
        QCOMPARE(run.status, 1);
        // The reason after the colon depends on the system, so only the start of the first line is
        // compared; the last line must match in full.
        const QStringList lines = run.err.trimmed().split(u'\n');
        QVERIFY2(lines.first().startsWith(QStringLiteral("Could not move Focus Flow to the Trash: ")),
                 qPrintable(run.err));
        QCOMPARE(lines.last(), QStringLiteral("Nothing was removed. Add --yes to delete it permanently."));
        QVERIFY(listedAsInstalled(QStringLiteral("Focus Flow")));

        // The blocker is still in place, so this run cannot use the trash either and has to
        // delete, as "Deleted" instead of "Moved" shows.
        run = quorvane({QStringLiteral("remove"), QStringLiteral("--yes"), QStringLiteral("Focus Flow")});
        QVERIFY2(run.status == 0, qPrintable(run.err));
        QCOMPARE(run.out, QStringLiteral("Deleted Focus Flow.\n"));
        QVERIFY(!QFileInfo::exists(installRoot() + QStringLiteral("/Focus Flow.app")));
    }

    void failures_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("message");
        QTest::newRow("unknown") << QStringList{QStringLiteral("remove"), QStringLiteral("Nope")} << 1
                                 << QStringLiteral("Nope is not installed.");
        // Status 2 stands for a command line that cannot be carried out as written, 1 for a
        // well-formed one that fails. An empty message leaves the error text unchecked.
        QTest::newRow("no name") << QStringList{QStringLiteral("remove")} << 2 << QString();
        QTest::newRow("unknown option") << QStringList{QStringLiteral("remove"), QStringLiteral("--force"),
                                                       QStringLiteral("Focus Flow")}
                                        << 2 << QString();
    }
    void failures() {
        QFETCH(QStringList, arguments);
        QFETCH(int, status);
        QFETCH(QString, message);
        // Every row runs with an app installed, so that a refused command has something it could
        // wrongly remove. The "--force" row even names that app.
        install(QStringLiteral("Focus Flow"));
        const Run run = quorvane(arguments);
        QCOMPARE(run.status, status);
        if (!message.isEmpty())
            QCOMPARE(run.err.trimmed(), message);
        QVERIFY(QFileInfo::exists(installRoot() + QStringLiteral("/Focus Flow.app")));
    }
};

QTEST_GUILESS_MAIN(TestRemoveCommand)
#include "tst_removecommand.moc"
