/*
 * Checks how a later start finds a running instance through a local socket and hands its URLs
 * over. Each test uses a socket path in its own temporary folder, so neither the tests nor a real
 * instance get in each other's way. The running side stays on the test's thread and needs its
 * event loop, while the handing side blocks on another.
 */
#include "gui/SingleInstance.h"

#include <QLocalServer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QtConcurrent/QtConcurrentRun>

#include <QFuture>

class TestSingleInstance : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void noRunningInstance() {
        QTemporaryDir dir;
        const SingleInstance later(dir.filePath(QStringLiteral("s")));
        // With no listener on the path the hand-over reports false instead of waiting for one.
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
        // QTRY_COMPARE keeps the event loop turning, which the listening side needs to take the
        // connection.
        QTRY_COMPARE(spy.count(), 1);
        // The signal may come before the other thread has returned, so the result is read only
        // once the future is finished.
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
        // A start without URLs still sends the signal, with an empty list.
        QVERIFY(spy.at(0).at(0).value<QList<QUrl>>().isEmpty());
    }

    void secondListenerIsRefused() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("s"));
        SingleInstance first(path);
        QVERIFY(first.listen());
        SingleInstance second(path);
        // The first listener is still alive here, so its socket must not be taken for a leftover.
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
            // Closing the server may delete the socket file; an ordinary file then takes its
            // place, so the path is occupied in both cases.
            if (!file.exists()) {
                QVERIFY(file.open(QIODevice::WriteOnly));
                file.close();
            }
        }
        SingleInstance running(path);
        QVERIFY(running.listen());
    }
};

QTEST_GUILESS_MAIN(TestSingleInstance)
#include "tst_singleinstance.moc"
