// Disk space before and during an installation: the check against the temporary and install
// folders with given free-space figures, and whole installations that it stops.
#include "InstallFixture.h"

#include "LocaleText.h"
#include "install/DownloadProgressSession.h"
#include "install/InstallSpace.h"
#include "platform/DiskSpace.h"

#include <QJsonArray>
#include <QRegularExpression>

namespace {
// Decimal megabytes, as in the messages. The qint64 type also carries products such as 9000 * MB
// past the range of int.
constexpr qint64 MB = 1000 * 1000;

// Free space by folder: the longest listed folder that holds the path decides; one file system
// per listed folder.
class FakeDiskSpace : public DiskSpace {
public:
    QMap<QString, qint64> freeBytes;

    // No listed folder above the path means the free space is unknown, which is different from a
    // disk with 0 bytes free.
    std::optional<qint64> available(const QString& path) const override {
        const QString folder = holder(path);
        return folder.isEmpty() ? std::nullopt : std::optional<qint64>(freeBytes.value(folder));
    }
    // The hash of the holding folder serves as the identity of the disk: two paths under the same
    // listed folder get the same number and so share its free space.
    std::optional<quint64> fileSystem(const QString& path) const override {
        const QString folder = holder(path);
        return folder.isEmpty() ? std::nullopt : std::optional<quint64>(quint64(qHash(folder)));
    }

private:
    QString holder(const QString& path) const {
        QString best;
        for (auto it = freeBytes.cbegin(); it != freeBytes.cend(); ++it) {
            // The added slash keeps /t/apps from holding /t/apps2. With both /t and /t/apps
            // listed, /t/apps/Quorvane matches both and the longer one wins, while /t/tmp stays
            // with /t.
            if ((path == it.key() || path.startsWith(it.key() + u'/')) && it.key().size() > best.size())
                best = it.key();
        }
        return best;
    }
};
} // namespace

// The whole installations here are stopped for lack of space, so the install root is never created
// and the tests can check that it does not exist.
class TestInstallSpace : public QObject {
    Q_OBJECT

    InstallFixture m_fixture;
    FakeDiskSpace m_disks;

private Q_SLOTS:
    void initTestCase() {
        QVERIFY2(m_fixture.start(), qPrintable(m_fixture.service.errorString()));
        // The fixture keeps a pointer to m_disks, so a test sets the figures by changing freeBytes
        // just before it installs.
        m_fixture.disks = &m_disks;
    }
    // An empty map makes every path unknown again, so figures from one test or row cannot stop the
    // next.
    void cleanup() {
        m_disks.freeBytes.clear();
        QVERIFY(m_fixture.service.clearFaults());
    }

    void sizes_data() {
        QTest::addColumn<qint64>("bytes");
        QTest::addColumn<QString>("text");
        QTest::newRow("nothing") << qint64(0) << QStringLiteral("0 bytes");
        QTest::newRow("one") << qint64(1) << QStringLiteral("1 byte");
        QTest::newRow("below a kB") << qint64(999) << QStringLiteral("999 bytes");
        // 12345 bytes are 12.345 kB, shown with one decimal.
        QTest::newRow("kB") << qint64(12345) << QStringLiteral("12.3 kB");
        // 999.95 kB would round to 1000.0 kB, so the unit has to be chosen with the rounding in
        // mind.
        QTest::newRow("rounds up to MB") << qint64(999950) << QStringLiteral("1.0 MB");
        QTest::newRow("MB") << qint64(850 * MB) << QStringLiteral("850.0 MB");
        QTest::newRow("GB") << qint64(1234 * MB) << QStringLiteral("1.2 GB");
        // Beginning with qint64(3) keeps the product in 64 bits: 3 × 1000 × 1000 × 1,000,000
        // bytes.
        QTest::newRow("TB") << qint64(3) * 1000 * 1000 * MB << QStringLiteral("3.0 TB");
    }
    void sizes() {
        QFETCH(qint64, bytes);
        QFETCH(QString, text);
        QCOMPARE(LocaleText::size(bytes), text);
    }

    void check_data() {
        QTest::addColumn<qint64>("temporaryFree");
        QTest::addColumn<qint64>("installFree"); // -1: the same file system as the temporary folder
        QTest::addColumn<QString>("message");
        // 100 MB of archive: 300 MB to the temporary folder, 200 MB to the install folder.
        QTest::newRow("one disk, fits") << 600 * MB << qint64(-1) << QString();
        QTest::newRow("one disk, short")
            << 599 * MB << qint64(-1)
            << QStringLiteral("Not enough disk space to install Focus Flow: about 600.0 MB needed, 599.0 MB free.");
        // On separate disks each needs its own spare: 300 + 100 = 400 MB for the temporary folder
        // and 200 + 100 = 300 MB for the install folder.
        QTest::newRow("two disks, fit") << 400 * MB << 300 * MB << QString();
        QTest::newRow("temporary folder short")
            << 399 * MB << 9000 * MB
            << QStringLiteral("Not enough disk space to install Focus Flow: about 400.0 MB needed, 399.0 MB free.");
        // The message gives the figures of the disk that is short, here the install folder's, not
        // a total.
        QTest::newRow("install folder short")
            << 9000 * MB << 250 * MB
            << QStringLiteral("Not enough disk space to install Focus Flow: about 300.0 MB needed, 250.0 MB free.");
    }
    void check() {
        QFETCH(qint64, temporaryFree);
        QFETCH(qint64, installFree);
        QFETCH(QString, message);
        // /t holds both paths. Listing /t/apps as well moves the install folder to a disk of its
        // own; at -1 it is left out and the install folder falls back to /t.
        m_disks.freeBytes.insert(QStringLiteral("/t"), temporaryFree);
        if (installFree >= 0)
            m_disks.freeBytes.insert(QStringLiteral("/t/apps"), installFree);
        const auto error =
            InstallSpace::check(m_disks, QStringLiteral("Focus Flow"), InstallSpace::forArchive(100 * MB),
                                QStringLiteral("/t/tmp"), QStringLiteral("/t/apps/Quorvane"));
        QCOMPARE(error ? error->message() : QString(), message);
        // Unknown free space never stops an installation.
        m_disks.freeBytes.clear();
        QVERIFY(!InstallSpace::check(m_disks, QStringLiteral("Focus Flow"), InstallSpace::forArchive(100 * MB),
                                     QStringLiteral("/t/tmp"), QStringLiteral("/t/apps/Quorvane")));
    }

    // The announced length decides before a byte is written.
    void stopsBeforeWriting() {
        // The test asks for the download address and fetches the archive itself, because the
        // expected message depends on its real size.
        const QString address = m_fixture.service.get(QStringLiteral("api/download/timebox"), m_fixture.token)
                                    .json()
                                    .value(u"downloadUrl")
                                    .toString();
        const qint64 archive = m_fixture.service.get(address).body.size();
        QVERIFY(archive > 0);
        // The spare amount alone takes up the 100 MB, so any archive at all is too large. The
        // install root is listed separately to keep it on another disk, even if it lies inside the
        // temporary folder.
        m_disks.freeBytes.insert(QDir::tempPath(), 100 * MB);
        m_disks.freeBytes.insert(m_fixture.installRoot(), 9000 * MB);
        const auto outcome = m_fixture.install(QStringLiteral("timebox"));
        QVERIFY(!outcome.result.ok());
        // Three times the archive is the temporary folder's share, plus the spare; the install
        // folder's two shares are not in it, since that disk is separate.
        QCOMPARE(outcome.result.error().message(),
                 QStringLiteral("Not enough disk space to install Timebox: about %1 needed, 100.0 MB free.")
                     .arg(LocaleText::size(3 * archive + InstallSpace::spareBytes)));
        // A fraction would mean that the download had begun to report bytes.
        for (const AppInstallProgress& report : outcome.reports)
            QVERIFY(!report.fraction.has_value());
        QCOMPARE(m_fixture.temporaryLeftovers(), QStringList());
        QVERIFY(!QFileInfo::exists(m_fixture.installRoot()));
    }

    // Without a length, the size so far is checked while it grows.
    void checksAgainWhileWriting() {
        // 40 MB asks for far more than the 16 MiB at which the check steps in, so the installation
        // is stopped part-way.
        QVERIFY(m_fixture.service.addGeneratedApp(QStringLiteral("big-archive"), QStringLiteral("Big Archive"), 40 * MB,
                                                  4));
        // Takes away the length that would otherwise settle the matter at the start, as in
        // stopsBeforeWriting.
        QVERIFY(m_fixture.service.setFault(QStringLiteral("download-no-content-length")));
        // 16 MiB written: 2 × 16.8 MB still to come in the temporary folder and 100 MB to spare.
        m_disks.freeBytes.insert(QDir::tempPath(), 120 * MB);
        // Plenty on the install side, so that the temporary folder is the one that stops the run.
        // Its 120 MB cover the spare 100 MB but not the 133.6 MB needed at 16 MiB.
        m_disks.freeBytes.insert(m_fixture.installRoot(), 9000 * MB);
        const auto outcome = m_fixture.install(QStringLiteral("big-archive"));
        QVERIFY(!outcome.result.ok());
        // The pieces do not end exactly at 16 MiB: about 133.6 MB or a little more.
        const QString message = outcome.result.error().message();
        // The pattern allows 133.0 to 139.9 MB, while the free figure has to match exactly.
        QVERIFY2(
            QRegularExpression(QStringLiteral("^Not enough disk space to install Big Archive: about 13[3-9]\\.\\d MB "
                                              "needed, 120\\.0 MB free\\.$"))
                .match(message)
                .hasMatch(),
            qPrintable(message));
        // Unlike the test above, part of the archive had been written here, and it has to be gone
        // again.
        QCOMPARE(m_fixture.temporaryLeftovers(), QStringList());
        QVERIFY(!QFileInfo::exists(m_fixture.installRoot()));
    }
};

QTEST_GUILESS_MAIN(TestInstallSpace)
#include "tst_installspace.moc"
