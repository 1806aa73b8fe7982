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

    using HandOver = SingleInstance::HandOver;

private Q_SLOTS:
    void noRunningInstance() {
        QTemporaryDir dir;
        const SingleInstance later(dir.filePath(QStringLiteral("s")));
        QCOMPARE(later.handToRunningInstance({}), HandOver::noInstance);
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
        QFuture<HandOver> handed =
            QtConcurrent::run([path, urls] { return SingleInstance(path).handToRunningInstance(urls); });
        QTRY_COMPARE(spy.count(), 1);
        QTRY_VERIFY(handed.isFinished());
        QCOMPARE(handed.result(), HandOver::delivered);
        QCOMPARE(spy.at(0).at(0).value<QList<QUrl>>(), urls);
    }

    void activationWithoutUrls() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("s"));
        SingleInstance running(path);
        QVERIFY(running.listen());
        QSignalSpy spy(&running, &SingleInstance::activationRequested);
        QFuture<HandOver> handed = QtConcurrent::run([path] { return SingleInstance(path).handToRunningInstance({}); });
        QTRY_COMPARE(spy.count(), 1);
        QTRY_VERIFY(handed.isFinished());
        QVERIFY(spy.at(0).at(0).value<QList<QUrl>>().isEmpty());
    }

    // A link too long for the running window is refused where it is sent, and so is a message the
    // window does not take: the sender hears of it instead of exiting as if it had gone through.
    void refusedHandOversAreReported_data() {
        QTest::addColumn<QByteArray>("raw"); // sent as it is; empty: a 70 KB link through the sender
        QTest::newRow("a 70 KB link") << QByteArray();
        QTest::newRow("not a message") << QByteArray("{\"urls\": \n");
    }
    void refusedHandOversAreReported() {
        QFETCH(QByteArray, raw);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("s"));
        SingleInstance running(path);
        QVERIFY(running.listen());
        QSignalSpy spy(&running, &SingleInstance::activationRequested);
        if (raw.isEmpty()) {
            const QList<QUrl> huge{QUrl(QStringLiteral("quorvane://app/") + QString(qsizetype{70} * 1000, u'a'))};
            QFuture<HandOver> handed =
                QtConcurrent::run([path, huge] { return SingleInstance(path).handToRunningInstance(huge); });
            QTRY_VERIFY(handed.isFinished());
            QCOMPARE(handed.result(), HandOver::refused);
        } else {
            QLocalSocket peer;
            peer.connectToServer(path);
            QVERIFY(peer.waitForConnected(2000));
            peer.write(raw);
            QTRY_VERIFY(peer.canReadLine());
            QCOMPARE(peer.readLine(), QByteArray("refused\n"));
        }
        QCOMPARE(spy.count(), 0);
    }

    // Peers that connect and say nothing are closed after the idle timeout, and no more than the
    // cap stay open meanwhile; a real hand-over still gets through.
    void idlePeersAreClosed() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("s"));
        SingleInstance running(path);
        QVERIFY(running.listen());
        std::vector<std::unique_ptr<QLocalSocket>> peers;
        for (int i = 0; i < 300; ++i) {
            peers.push_back(std::make_unique<QLocalSocket>());
            peers.back()->connectToServer(path);
        }
        const auto open = [&peers] {
            return std::count_if(peers.cbegin(), peers.cend(), [](const std::unique_ptr<QLocalSocket>& peer) {
                return peer->state() == QLocalSocket::ConnectedState;
            });
        };
        QTRY_VERIFY(open() <= SingleInstance::maxConnections);
        QTRY_COMPARE_WITH_TIMEOUT(open(), 0, int(SingleInstance::idleTimeout.count()) + 3000);
        QSignalSpy spy(&running, &SingleInstance::activationRequested);
        QFuture<HandOver> handed =
            QtConcurrent::run([path] { return SingleInstance(path).handToRunningInstance(callback); });
        QTRY_COMPARE(spy.count(), 1);
        QTRY_VERIFY(handed.isFinished());
        QCOMPARE(handed.result(), HandOver::delivered);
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
        QFuture<HandOver> handed = QtConcurrent::run([] { return SingleInstance().handToRunningInstance(callback); });
        QTRY_VERIFY(handed.isFinished());
        QCOMPARE(handed.result(), HandOver::noInstance);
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
            QCOMPARE(SingleInstance(QString::fromLocal8Bit(target)).handToRunningInstance(callback),
                     HandOver::noInstance);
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
