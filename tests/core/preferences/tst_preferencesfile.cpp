/*
 * Puts preferences files of chosen contents and mode on disk, runs PreferencesFile::prepare() on
 * them and checks what it reports, the mode it leaves and what QSettings reads afterwards. The
 * tests share one path, which initTestCase() asks of QSettings, and init() removes the file there,
 * so each test and each data row starts without one. Within a test, prepare() comes before the
 * first QSettings that reads the file, as in a starting program.
 */
#include "TestEnvironment.h"
#include "preferences/PreferencesFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QTest>

namespace {
constexpr QFile::Permissions ownerOnly = QFile::ReadOwner | QFile::WriteOwner;
constexpr QFile::Permissions openToOthers = ownerOnly | QFile::ReadGroup | QFile::ReadOther;

// QFileInfo also reports the rights of the user running the test, in bits of their own. They are
// masked out because a 0600 file would otherwise give ReadUser and WriteUser too and not compare
// equal to ownerOnly.
QFile::Permissions modeOf(const QString& path) {
    // The owner's bits, the group's and the others': what `ls -l` shows.
    return QFileInfo(path).permissions() & ~(QFile::ReadUser | QFile::WriteUser | QFile::ExeUser);
}

// Makes the parent folder if needed and sets the mode explicitly, so the umask does not decide it.
// Returns false when opening, writing or setting the mode fails.
bool writeFile(const QString& path, const QByteArray& contents, QFile::Permissions mode) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(contents) == contents.size() &&
           file.setPermissions(mode);
}
} // namespace

// The preferences file before the first read: its owner's alone, and without values too large to
// be the client's own. Run as root and as an ordinary user.
class TestPreferencesFile : public QObject {
    Q_OBJECT

    std::unique_ptr<TestEnvironment> m_environment;
    QString m_path;

private Q_SLOTS:
    void initTestCase() {
        // Has to exist before QSettings is asked for its file name, which depends on the config
        // folder and on the two names set below.
        m_environment = std::make_unique<TestEnvironment>();
        QCoreApplication::setOrganizationName(u"Quorvane"_qs);
        QCoreApplication::setApplicationName(u"Quorvane"_qs);
        m_path = QSettings().fileName();
        // When this fails Qt Test runs none of the tests, so init() does not get to delete a
        // preferences file outside the test's config folder.
        QVERIFY(m_path.startsWith(m_environment->configHome()));
    }

    void init() { QFile::remove(m_path); }

    // What the membership and the notifications say lands in it: made for its owner, and kept so
    // by QSettings' own rewrites.
    void madeForItsOwnerOnly() {
        QVERIFY(!QFile::exists(m_path));
        const PreferencesFile::Outcome outcome = PreferencesFile::prepare();
        QVERIFY(!outcome.tightened);
        QCOMPARE(modeOf(m_path), ownerOnly);
        // The second round stores a different value, so the mode is also checked after QSettings
        // rewrites a file it has written before.
        for (int i = 0; i < 2; ++i) {
            QSettings settings;
            settings.setValue(u"notice"_qs, u"Billing issue on your membership %1"_qs.arg(i));
            settings.sync();
            QCOMPARE(settings.status(), QSettings::NoError);
            QCOMPARE(modeOf(m_path), ownerOnly);
        }
    }

    // An earlier version wrote it 0644: tightened, nothing in it lost.
    void earlierFileTightened() {
        QVERIFY(writeFile(m_path, "[General]\nnotice=Billing issue\n", openToOthers));
        QCOMPARE(modeOf(m_path), openToOthers);
        QVERIFY(PreferencesFile::prepare().tightened);
        QCOMPARE(modeOf(m_path), ownerOnly);
        QSettings settings;
        QCOMPARE(settings.value(u"notice"_qs).toString(), u"Billing issue"_qs);
        settings.setValue(u"other"_qs, 1);
        settings.sync();
        QCOMPARE(modeOf(m_path), ownerOnly);
        QVERIFY(!PreferencesFile::prepare().tightened);
    }

    void oversizedValuesDropped_data() {
        QTest::addColumn<QByteArray>("contents");
        QTest::addColumn<QStringList>("dropped");
        QTest::addColumn<QStringList>("kept");
        // Exactly defaultValueLimit bytes: a value of this length is already expected to go,
        // unless its key is given a larger bound.
        const QByteArray huge(PreferencesFile::defaultValueLimit, 'x');
        QTest::newRow("a planted value") << "[General]\na=1\nplanted=" + huge + "\nz=2\n"
                                         << QStringList{u"planted"_qs} << QStringList{u"a"_qs, u"z"_qs};
        QTest::newRow("the last line, without a line feed")
            << "[General]\na=1\nplanted=" + huge << QStringList{u"planted"_qs} << QStringList{u"a"_qs};
        QTest::newRow("a key with a bound of its own") << "[General]\na=1\nshelf=" + huge + "\n"
                                                       << QStringList() << QStringList{u"a"_qs, u"shelf"_qs};
        QByteArray many = "[General]\n";
        // The limit holds for a value, not for the file. Lines are added until the file exceeds
        // it; key42 is among them if the limit is at least 42294 bytes: 10 for the header, 10
        // lines of 1006 and 32 of 1007.
        for (int i = 0; many.size() <= PreferencesFile::defaultValueLimit; ++i)
            many += "key" + QByteArray::number(i) + '=' + QByteArray(1000, 'v') + '\n';
        QTest::newRow("a large file of small values") << many << QStringList() << QStringList{u"key0"_qs, u"key42"_qs};
    }

    void oversizedValuesDropped() {
        QFETCH(QByteArray, contents);
        QFETCH(QStringList, dropped);
        QFETCH(QStringList, kept);
        QVERIFY(writeFile(m_path, contents, ownerOnly));
        // Four times the file's size is a bound that no value in it can reach; in the rows without
        // a shelf key it changes nothing.
        const PreferencesFile::Outcome outcome = PreferencesFile::prepare({{u"shelf"_qs, 4 * contents.size()}});
        QCOMPARE(outcome.droppedKeys, dropped);
        // The file was 0600 to begin with, so this checks that dropping values does not loosen it.
        QCOMPARE(modeOf(m_path), ownerOnly);
        QSettings settings;
        for (const QString& key : dropped)
            QVERIFY2(!settings.contains(key), qPrintable(key));
        for (const QString& key : kept)
            QVERIFY2(settings.contains(key), qPrintable(key));
        // Nothing more to drop the next time.
        QVERIFY(PreferencesFile::prepare({{u"shelf"_qs, 4 * contents.size()}}).droppedKeys.isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestPreferencesFile)
#include "tst_preferencesfile.moc"
