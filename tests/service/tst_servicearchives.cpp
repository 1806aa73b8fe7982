// The archives of quorvane-service: every shelf app downloads as one signed bundle that
// minisign accepts, a bumped version is rebuilt, and generated apps have the asked size.
#include "ArchiveChecks.h"
#include "ServiceProcess.h"

#include <QJsonArray>
#include <QTest>

// Drives a running service as a client would and checks the bundles it hands out. Once
// initTestCase has started the shared process and stored a member's token, the tests go through
// download(), which asks for an app's download address, fetches the archive from it and unpacks
// it. The result goes to checkSignedBundle, whose answer is a problem text that is empty for a
// good bundle. Version bumps and generated apps are made on that shared process, so they outlast
// the test that made them; the test of the data folder runs processes of its own instead.
class TestServiceArchives : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() {
        QVERIFY2(m_service.start(), qPrintable(m_service.errorString()));
        const auto tokens = m_service.obtainTokens(QStringLiteral("member"));
        // The result must be checked before it is dereferenced. A failed check here also makes Qt
        // Test skip the remaining tests, so none of them runs without a token.
        QVERIFY2(tokens, qPrintable(m_service.errorString()));
        m_token = tokens->accessToken;
    }

    void everyAppArchiveIsASignedBundle_data() {
        QTest::addColumn<QString>("slug");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("version");
        // Qt Test calls this after initTestCase, so the rows can come from the live shelf. An app
        // added to the shelf gets its row without a change here.
        const QJsonArray apps = m_service.get(QStringLiteral("api/shelf")).json().value(u"apps").toArray();
        QVERIFY(!apps.isEmpty());
        for (const QJsonValue& value : apps) {
            const QJsonObject app = value.toObject();
            if (app.value(u"comingSoon").toBool())
                continue;
            // The UTF-8 bytes need a name of their own: newRow reads them through a plain pointer,
            // which must stay valid during the call.
            const QByteArray slug = app.value(u"slug").toString().toUtf8();
            QTest::newRow(slug.constData())
                << app.value(u"slug").toString() << app.value(u"name").toString() << app.value(u"version").toString();
        }
    }
    void everyAppArchiveIsASignedBundle() {
        QFETCH(QString, slug);
        QFETCH(QString, name);
        QFETCH(QString, version);
        const ZipContents zip = download(m_service, slug);
        const QString problem = checkSignedBundle(zip, name, version, m_service.publisherKey());
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
        // The app's name is also its bundle folder, so "Diff Lens" must bring "Diff
        // Lens.app/Contents/Resources/AppIcon.png".
        QVERIFY(zip.files.contains(name + QStringLiteral(".app/Contents/Resources/AppIcon.png")));
    }

    void bumpedVersionIsRebuiltAndSigned() {
        const QString version = m_service.bumpVersion(QStringLiteral("diff-lens"));
        // The fixed number ties this test to the version diff-lens starts with and to a single
        // bump on the shared service. An earlier test that bumps the same app would upset it.
        QCOMPARE(version, QStringLiteral("1.9.1"));
        const QString problem = checkSignedBundle(download(m_service, QStringLiteral("diff-lens")),
                                                  QStringLiteral("Diff Lens"), version, m_service.publisherKey());
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
    }

    void keysAndArchivesStayInTheDataFolder() {
        // The folder is declared outside the loop so that it outlives both processes, while each
        // service object is destroyed before the next pass starts on the same folder.
        QTemporaryDir data;
        QString firstKey;
        for (int run = 0; run < 2; ++run) {
            ServiceProcess service;
            QVERIFY(service.start({QStringLiteral("--data"), data.path()}));
            if (run == 0)
                firstKey = service.publisherKey();
            // On the first pass this compares the key with itself. The second pass is the real
            // check: a new process on the old folder must offer the old key.
            QCOMPARE(service.publisherKey(), firstKey);
            QVERIFY(service.updateKey() != service.publisherKey());
            const auto tokens = service.obtainTokens(QStringLiteral("member"));
            QVERIFY(tokens);
            // The token comes from this process, as m_token was issued by another one. Checking
            // against firstKey means that the second run's archive must still verify with the
            // first run's key.
            const QString problem = checkSignedBundle(download(service, QStringLiteral("timebox"), tokens->accessToken),
                                                      QStringLiteral("Timebox"), QStringLiteral("3.0.2"), firstKey);
            QVERIFY2(problem.isEmpty(), qPrintable(problem));
        }
        QVERIFY(QFile::exists(data.filePath(QStringLiteral("keys/publisher.key"))));
        // In Qt's permission flags the mask 0x0077 covers read, write and execute for group and
        // others. A file that only its owner may read and write has 0x6600, which leaves 0 under
        // the mask.
        QCOMPARE(QFile::permissions(data.filePath(QStringLiteral("keys/publisher.key"))) & 0x0077, 0);
    }

    void generatedAppHasTheAskedSize() {
        QVERIFY2(
            m_service.addGeneratedApp(QStringLiteral("bench-app"), QStringLiteral("Bench App"), 3 * 1024 * 1024, 40),
            qPrintable(m_service.errorString()));
        const ZipContents zip = download(m_service, QStringLiteral("bench-app"));
        const QString problem =
            checkSignedBundle(zip, QStringLiteral("Bench App"), QStringLiteral("1.0.0"), m_service.publisherKey());
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
        // 3 MiB are 3145728 bytes, which 40 does not divide evenly, so the test compares the sum
        // and the number of files and not a size per file.
        qint64 payload = 0;
        int parts = 0;
        for (auto it = zip.files.constBegin(); it != zip.files.constEnd(); ++it) {
            // Only payload entries count. The property list, the signature and the icon would push
            // both totals above what was asked for.
            if (it.key().contains(u"/Payload/")) {
                payload += it->data.size();
                ++parts;
            }
        }
        QCOMPARE(parts, 40);
        QCOMPARE(payload, 3 * 1024 * 1024);
        QVERIFY(!m_service.addGeneratedApp(QStringLiteral("Bad Slug"), QStringLiteral("X"), 10, 1));
        // The name becomes a folder in the archive, so one with "../" in it would point outside
        // the archive's root.
        QVERIFY(!m_service.addGeneratedApp(QStringLiteral("bench-2"), QStringLiteral("../X"), 10, 1));
    }

    // A new version with a share of the files changed: exactly that many payload files differ, the
    // rest keep their bytes, and the archive is signed.
    void generatedVersionChangesTheAskedShare() {
        const QJsonObject first{{QStringLiteral("slug"), QStringLiteral("share-app")},
                                {QStringLiteral("name"), QStringLiteral("Share App")},
                                {QStringLiteral("totalBytes"), 400 * 1024},
                                {QStringLiteral("fileCount"), 200}};
        QVERIFY(m_service.control(QStringLiteral("generated-app"), first));
        // Both versions share one slug, so the old archive has to be fetched before the second
        // control call.
        const ZipContents before = download(m_service, QStringLiteral("share-app"));
        QJsonObject second = first;
        second.insert(QStringLiteral("version"), QStringLiteral("1.0.1"));
        second.insert(QStringLiteral("changedShare"), 0.05);
        QVERIFY(m_service.control(QStringLiteral("generated-app"), second));
        const ZipContents after = download(m_service, QStringLiteral("share-app"));
        const QString problem =
            checkSignedBundle(after, QStringLiteral("Share App"), QStringLiteral("1.0.1"), m_service.publisherKey());
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
        int changed = 0;
        for (auto it = after.files.constBegin(); it != after.files.constEnd(); ++it) {
            if (!it.key().contains(u"/Payload/"))
                continue;
            // A missing key would make value() return an empty entry, so presence is checked
            // first. The size check demands that a changed file keeps its length and differs in
            // content alone.
            QVERIFY(before.files.contains(it.key()));
            QCOMPARE(it->data.size(), before.files.value(it.key()).data.size());
            changed += it->data != before.files.value(it.key()).data ? 1 : 0;
        }
        // 200 files with a share of 0.05 give 10 changed ones.
        QCOMPARE(changed, 10);
        // The body differs from the one just accepted in the share alone, so a refusal is down to
        // 1.5 being more than the whole.
        second.insert(QStringLiteral("changedShare"), 1.5);
        QVERIFY(!m_service.control(QStringLiteral("generated-app"), second));
    }

private:
    // Takes two requests: the first sends the token and returns JSON with the address, the second
    // fetches that address without a token. An empty token stands for m_token; a process other
    // than m_service needs its own. Failures do not stop the test here but come back as empty
    // contents.
    ZipContents download(ServiceProcess& service, const QString& slug, QString token = {}) {
        if (token.isEmpty())
            token = m_token;
        const auto info = service.get(QStringLiteral("api/download/") + slug, token);
        if (info.status != 200)
            return {};
        const auto archive = service.get(info.json().value(u"downloadUrl").toString());
        // A missing Content-Length reads as 0, so a body without an announced length is turned
        // down just like one that was cut short.
        if (archive.status != 200 || archive.header("Content-Length").toLongLong() != archive.body.size())
            return {};
        return ZipContents::read(archive.body);
    }

    ServiceProcess m_service;
    QString m_token;
};

QTEST_GUILESS_MAIN(TestServiceArchives)
#include "tst_servicearchives.moc"
