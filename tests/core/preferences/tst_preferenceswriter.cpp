#include "TestEnvironment.h"
#include "preferences/PreferencesWriter.h"

#include <QCoreApplication>
#include <QFile>
#include <QSettings>
#include <QTest>

#include <optional>

namespace {
// What the preferences file on disk holds for `key`, read from a copy: the process's own view of
// the file may hold values that are not on disk yet.
QVariant onDisk(const QString& key) {
    const QString path = QSettings().fileName();
    const QString copy = path + u".copy"_qs;
    QFile::remove(copy);
    if (!QFile::copy(path, copy))
        return {};
    const QVariant value = QSettings(copy, QSettings::IniFormat).value(key);
    QFile::remove(copy);
    return value;
}
} // namespace

class TestPreferencesWriter : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() {
        QCoreApplication::setOrganizationName(u"Quorvane"_qs);
        QCoreApplication::setApplicationName(u"Quorvane"_qs);
    }

    void init() {
        QSettings settings;
        settings.clear();
        settings.sync();
    }

    // A value reads back as soon as it is handed over, and is on disk once the writes are waited for;
    // the newest of many writes to a key wins, and a removal removes.
    void writesReadBackAtOnceAndReachTheDisk() {
        const QSettings store;
        PreferencesWriter writer;
        for (int i = 0; i < 200; ++i) {
            writer.write(u"list"_qs, QByteArray::number(i));
            QCOMPARE(writer.value(store, u"list"_qs).toByteArray(), QByteArray::number(i));
        }
        writer.write(u"cursor"_qs, QByteArray("c"));
        writer.write(u"gone"_qs, QByteArray("g"));
        writer.write(u"gone"_qs, std::nullopt);
        QVERIFY(!writer.value(store, u"gone"_qs).isValid());
        writer.waitForWrites();
        QCOMPARE(onDisk(u"list"_qs).toByteArray(), QByteArray("199"));
        QCOMPARE(onDisk(u"cursor"_qs).toByteArray(), QByteArray("c"));
        QVERIFY(!onDisk(u"gone"_qs).isValid());
        // Written, the values read back from the store itself.
        QCOMPARE(store.value(u"list"_qs).toByteArray(), QByteArray("199"));
        QCOMPARE(writer.value(store, u"cursor"_qs).toByteArray(), QByteArray("c"));
    }

    // What another part of the process writes later is not hidden by a value the writer wrote.
    void aWrittenValueDoesNotShadowLaterOnes() {
        const QSettings store;
        PreferencesWriter writer;
        writer.write(u"list"_qs, QByteArray("mine"));
        writer.waitForWrites();
        QSettings().setValue(u"list"_qs, QByteArray("theirs"));
        QCOMPARE(writer.value(store, u"list"_qs).toByteArray(), QByteArray("theirs"));
    }

    // A writer that goes away (the program ends) first writes what it was handed.
    void endingWritesWhatIsQueued() {
        {
            PreferencesWriter writer;
            for (int i = 0; i < 50; ++i)
                writer.write(u"key%1"_qs.arg(i), i);
        }
        QCOMPARE(onDisk(u"key0"_qs).toInt(), 0);
        QCOMPARE(onDisk(u"key49"_qs).toInt(), 49);
    }

private:
    TestEnvironment m_environment;
};

QTEST_GUILESS_MAIN(TestPreferencesWriter)
#include "tst_preferenceswriter.moc"
