#include "gui/runtime/SingleInstance.h"

#include <QLocalServer>
#include <QLocalSocket>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QtConcurrent/QtConcurrentRun>

#include <QFuture>
#include <QProcess>

#include <sys/stat.h>
#include <unistd.h>

namespace {
const QList<QUrl> callback{QUrl(QStringLiteral("quorvane://auth/callback?code=a&state=b"))};

// Listens where a shared folder invites anyone to put a socket, and records what reaches it.
struct Squatter {
    explicit Squatter(const QString& path) {
        server.setSocketOptions(QLocalServer::WorldAccessOption);
        QLocalServer::removeServer(path);
        listening = server.listen(path);
        QObject::connect(&server, &QLocalServer::newConnection, &server, [this] {
            while (QLocalSocket* socket = server.nextPendingConnection()) {
                ++connections;
                QObject::connect(socket, &QLocalSocket::readyRead, socket,
                                 [this, socket] { received += socket->readAll(); });
            }
        });
    }
    QLocalServer server;
    bool listening = false;
    int connections = 0;
    QByteArray received;
};
} // namespace

class TestSingleInstance : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void noRunningInstance() {
        QTemporaryDir dir;
        const SingleInstance later(dir.filePath(QStringLiteral("s")));
        QVERIFY(!later.handToRunningInstance({}));
    }

    void urlsReachTheRunningInstanceInOrder() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("s"));
        SingleInstance running(path);
        QVERIFY(running.listen());
        QSignalSpy spy(&running, &SingleInstance::activationRequested);

        const QList<QUrl> urls{QUrl(QStringLiteral("quorvane://auth/callback?code=a&state=b")),
                               QUrl(QStringLiteral("https://example.org/x"))};
        // The later start blocks while it hands over, so it runs on another thread.
        QFuture<bool> handed =
            QtConcurrent::run([path, urls] { return SingleInstance(path).handToRunningInstance(urls); });
        QTRY_COMPARE(spy.count(), 1);
        QTRY_VERIFY(handed.isFinished());
        QVERIFY(handed.result());
        QCOMPARE(spy.at(0).at(0).value<QList<QUrl>>(), urls);
    }

    void activationWithoutUrls() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("s"));
        SingleInstance running(path);
        QVERIFY(running.listen());
        QSignalSpy spy(&running, &SingleInstance::activationRequested);
        QFuture<bool> handed = QtConcurrent::run([path] { return SingleInstance(path).handToRunningInstance({}); });
        QTRY_COMPARE(spy.count(), 1);
        QTRY_VERIFY(handed.isFinished());
        QVERIFY(spy.at(0).at(0).value<QList<QUrl>>().isEmpty());
    }

    void secondListenerIsRefused() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("s"));
        SingleInstance first(path);
        QVERIFY(first.listen());
        SingleInstance second(path);
        QVERIFY(!second.listen());
    }

    void leftoverSocketIsTakenOver() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("s"));
        {
            // A socket file whose owner is gone, as a crash leaves it.
            QLocalServer crashed;
            crashed.setSocketOptions(QLocalServer::UserAccessOption);
            QVERIFY(crashed.listen(path));
            crashed.close();
            QFile file(path);
            if (!file.exists()) {
                QVERIFY(file.open(QIODevice::WriteOnly));
                file.close();
            }
        }
        SingleInstance running(path);
        QVERIFY(running.listen());
    }

    // No private runtime folder: the socket goes to the private folder under the cache, never to
    // the temporary or runtime folder that others can write to, where a squatter waits.
    void squatterInASharedFolderGetsNoLinks() {
        QTemporaryDir dir;
        ::chmod(QFile::encodeName(dir.path()).constData(), 0755);
        const QString shared = dir.filePath(QStringLiteral("shared"));
        QVERIFY(QDir().mkpath(shared));
        ::chmod(QFile::encodeName(shared).constData(), 01777);
        qputenv("XDG_RUNTIME_DIR", shared.toLocal8Bit());
        qputenv("XDG_CACHE_HOME", dir.filePath(QStringLiteral("cache")).toLocal8Bit());
        const QString name = QStringLiteral("quorvane-%1.socket").arg(::geteuid());
        Squatter inShared(shared + u'/' + name);
        Squatter inTemporary(QDir::tempPath() + u'/' + name);
        QVERIFY(inShared.listening && inTemporary.listening);

        const QString path = SingleInstance::defaultSocketPath();
        QCOMPARE(path, dir.filePath(QStringLiteral("cache/Quorvane/runtime/")) + name);
        QFuture<bool> handed = QtConcurrent::run([] { return SingleInstance().handToRunningInstance(callback); });
        QTRY_VERIFY(handed.isFinished());
        QVERIFY(!handed.result());
        QTest::qWait(100);
        QCOMPARE(inShared.connections + inTemporary.connections, 0);
        QVERIFY(inTemporary.received.isEmpty() && inShared.received.isEmpty());
        // The window started now becomes the running instance there.
        SingleInstance running;
        QVERIFY(running.listen());
        QLocalServer::removeServer(inTemporary.server.fullServerName());
    }

    // A socket of another user at the very path: the later start sees who listens and sends nothing.
    // Needs root to start the later one as another user; the other case is the test above.
    void listenerOfAnotherUserGetsNothing() {
        const QByteArray target = qgetenv("QUORVANE_TEST_HAND_OVER_TO");
        if (!target.isEmpty()) { // the later start, as the other user
            QVERIFY(!SingleInstance(QString::fromLocal8Bit(target)).handToRunningInstance(callback));
            return;
        }
        if (::geteuid() != 0)
            QSKIP("starting a process as another user needs root");
        // Where the other user can reach it: the private temporary folder of the test session is not.
        QTemporaryDir dir(QStringLiteral("/tmp/quorvane-squatter-XXXXXX"));
        ::chmod(QFile::encodeName(dir.path()).constData(), 01777);
        const QString path = dir.filePath(QStringLiteral("s"));
        Squatter squatter(path);
        QVERIFY(squatter.listening);
        QProcess later;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QUORVANE_TEST_HAND_OVER_TO"), path);
        environment.insert(QStringLiteral("TMPDIR"), dir.path());
        environment.insert(QStringLiteral("HOME"), dir.path());
        later.setProcessEnvironment(environment);
        later.setProcessChannelMode(QProcess::MergedChannels);
        later.setWorkingDirectory(QStringLiteral("/"));
        later.start(QStringLiteral("setpriv"),
                    {QStringLiteral("--reuid=nobody"), QStringLiteral("--regid=nogroup"),
                     QStringLiteral("--clear-groups"), QCoreApplication::applicationFilePath(),
                     QStringLiteral("listenerOfAnotherUserGetsNothing")});
        QTRY_VERIFY_WITH_TIMEOUT(later.state() == QProcess::NotRunning, 20000);
        QVERIFY2(later.exitCode() == 0, later.readAll().constData());
        QTRY_COMPARE(squatter.connections, 1); // it reached the socket, and said nothing
        QTest::qWait(100);
        QVERIFY2(squatter.received.isEmpty(), squatter.received.constData());
    }
};

QTEST_GUILESS_MAIN(TestSingleInstance)
#include "tst_singleinstance.moc"
