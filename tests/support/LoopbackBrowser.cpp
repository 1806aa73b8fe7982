/*
 * Polls a client socket while QTest::qWait runs the event loop, so that a listener living in the
 * same thread can accept, read and answer between the steps.
 */
#include "LoopbackBrowser.h"

#include <QElapsedTimer>
#include <QHostAddress>
#include <QTcpSocket>
#include <QTest>

#include <sys/socket.h>

QByteArray LoopbackBrowser::send(const QList<QByteArray>& chunks, bool closeWriting) {
    QTcpSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, 8745);
    QElapsedTimer clock;
    clock.start();
    while (socket.state() != QAbstractSocket::ConnectedState && clock.elapsed() < 5000 &&
           socket.state() != QAbstractSocket::UnconnectedState)
        QTest::qWait(5);
    if (socket.state() != QAbstractSocket::ConnectedState)
        return {};
    for (const QByteArray& chunk : chunks) {
        socket.write(chunk);
        socket.flush();
        QTest::qWait(50);
    }
    // Closes only the sending direction: the listener sees the end of the input, yet its answer
    // can still be read.
    if (closeWriting)
        ::shutdown(int(socket.socketDescriptor()), SHUT_WR);
    QByteArray answer;
    clock.restart();
    while (socket.state() != QAbstractSocket::UnconnectedState && clock.elapsed() < 5000) {
        QTest::qWait(5);
        answer += socket.readAll();
    }
    // Bytes that came in together with the close are still buffered when the loop ends.
    return answer + socket.readAll();
}

QByteArray LoopbackBrowser::get(const QByteArray& target) {
    return send({"GET " + target + " HTTP/1.1\r\nHost: 127.0.0.1:8745\r\nAccept: text/html\r\n\r\n"});
}
