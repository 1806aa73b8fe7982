// Where sockets and lock files go: only ever into a folder this user alone owns, never into a
// shared one and never relative to the current folder.
#include "runtime/RuntimeFolder.h"
#include "runtime/UserFileLock.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

// Every folder lies under m_work. The environment variables belong to the process and are not
// restored, so each test sets or unsets both XDG_RUNTIME_DIR and XDG_CACHE_HOME before it asks for
// a path.
class TestRuntimeFolder : public QObject {
    Q_OBJECT

    QTemporaryDir m_work;

    // The mode is set by chmod after the folder is made, so the umask cannot narrow it and the
    // sticky bit of 01777 can be given. In a nested name only the last folder gets the mode.
    QString folder(const QString& name, int mode) {
        const QString path = m_work.filePath(name);
        QDir().mkpath(path);
        ::chmod(QFile::encodeName(path).constData(), static_cast<mode_t>(mode));
        return path;
    }

private Q_SLOTS:
    void initTestCase() {
        QVERIFY(m_work.isValid());
        ::chmod(QFile::encodeName(m_work.path()).constData(), 0755);
    }

    void onlyAPrivateFolder_data() {
        QTest::addColumn<QString>("runtime"); // XDG_RUNTIME_DIR; "unset" leaves it out
        QTest::addColumn<bool>("runtimeUsed");
        QTest::newRow("private runtime folder") << folder(QStringLiteral("run-private"), 0700) << true;
        QTest::newRow("unset") << QStringLiteral("unset") << false;
        QTest::newRow("shared like /tmp") << folder(QStringLiteral("run-shared"), 01777) << false;
        QTest::newRow("readable by others") << folder(QStringLiteral("run-open"), 0755) << false;
        // The test makes m_work the current folder, where this name leads to the private folder of
        // the first row; being relative is all that rules it out.
        QTest::newRow("relative") << QStringLiteral("run-private") << false;
        QTest::newRow("a link to a private folder") << m_work.filePath(QStringLiteral("run-link")) << false;
        QTest::newRow("missing") << m_work.filePath(QStringLiteral("run-missing")) << false;
    }

    void onlyAPrivateFolder() {
        QFETCH(QString, runtime);
        QFETCH(bool, runtimeUsed);
        // Only the first row makes the link; in later rows it exists already and the failed call
        // is ignored.
        QFile::link(m_work.filePath(QStringLiteral("run-private")), m_work.filePath(QStringLiteral("run-link")));
        // A cache folder for each row, so a fallback made in one cannot serve another. The slash
        // in "shared like /tmp" just makes it one level deeper.
        const QString cache = m_work.filePath(QStringLiteral("cache-") + QString::fromLatin1(QTest::currentDataTag()));
        qputenv("XDG_CACHE_HOME", cache.toLocal8Bit());
        if (runtime == u"unset")
            qunsetenv("XDG_RUNTIME_DIR");
        else
            qputenv("XDG_RUNTIME_DIR", runtime.toLocal8Bit());
        // The current folder is where a relative path would land.
        const QString current = QDir::currentPath();
        QVERIFY(QDir::setCurrent(m_work.path()));
        const std::optional<QString> path = RuntimeFolder::path();
        // Restored before the checks, since a failing one returns from the function and would
        // leave later tests in the wrong folder.
        QDir::setCurrent(current);
        QVERIFY(path);
        // Nothing here creates the cache folder, so RuntimeFolder::path() has to make the fallback
        // itself.
        QCOMPARE(*path, runtimeUsed ? runtime : cache + QStringLiteral("/Quorvane/runtime"));
        QVERIFY(RuntimeFolder::isPrivate(*path));
        const std::optional<QString> lock = UserFileLock::pathFor(QStringLiteral("quorvane-token-refresh.lock"));
        QVERIFY(lock && QDir::isAbsolutePath(*lock) && lock->startsWith(*path + u'/'));
    }

    // A fallback folder that lost its mode is ours and is closed again; one that is not a folder is
    // never used.
    void fallbackIsMadePrivate() {
        qunsetenv("XDG_RUNTIME_DIR");
        const QString cache = m_work.filePath(QStringLiteral("cache-reopened"));
        qputenv("XDG_CACHE_HOME", cache.toLocal8Bit());
        const QString fallback = folder(QStringLiteral("cache-reopened/Quorvane/runtime"), 0777);
        QCOMPARE(RuntimeFolder::path(), std::optional<QString>(fallback));
        QVERIFY(RuntimeFolder::isPrivate(fallback));

        const QString blocked = m_work.filePath(QStringLiteral("cache-blocked"));
        // Only the parent is made, which leaves the name "runtime" free for the link.
        QDir().mkpath(blocked + QStringLiteral("/Quorvane"));
        // The link's target is itself a 0700 folder, so it is the link that is refused and not the
        // mode behind it.
        QFile::link(folder(QStringLiteral("elsewhere"), 0700), blocked + QStringLiteral("/Quorvane/runtime"));
        qputenv("XDG_CACHE_HOME", blocked.toLocal8Bit());
        QCOMPARE(RuntimeFolder::path(), std::nullopt);
        // Without a folder there is no lock path either, rather than a bare file name that would
        // land in the current folder.
        QCOMPARE(UserFileLock::pathFor(QStringLiteral("x.lock")), std::nullopt);
    }
};

QTEST_GUILESS_MAIN(TestRuntimeFolder)
#include "tst_runtimefolder.moc"
