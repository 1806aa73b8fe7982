#pragma once

#include "ScriptedHttpServer.h"

#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

#include <chrono>
#include <functional>

// A loopback listener whose answers never hurry: the head of each answer goes at once, then its
// body in pieces of `piece` bytes, one every `interval`, for ever when `endless`. It counts what it
// sent and which connections the client has closed, so that a test sees where a client gave up.
class TrickleHttpServer : public QObject {
public:
    struct Answer {
        QByteArray head; // status line and headers, without the blank line; empty: the body is
                         // the whole answer, head included, and trickles too
        QByteArray body;
        bool endless = false; // the body goes on for ever ('x' after `body`)
    };
    using Responder = std::function<Answer(const ScriptedHttpServer::Request&)>;

    Responder respond = [](const ScriptedHttpServer::Request&) {
        return Answer{"HTTP/1.1 200 OK\r\nContent-Type: application/octet-stream", {}, true};
    };
    qint64 piece = 1;
    std::chrono::milliseconds interval = std::chrono::seconds(1);

    QList<ScriptedHttpServer::Request> requests;
    qint64 bytesSent = 0;   // body bytes, over every connection
    int closedByClient = 0; // connections the client ended

    bool listen(quint16 port = 0) {
        connect(&m_server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* socket = m_server.nextPendingConnection()) {
                connect(socket, &QTcpSocket::readyRead, this, [this, socket] { read(socket); });
                connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
                    if (!socket->property("closedHere").toBool())
                        ++closedByClient;
                    socket->deleteLater();
                });
            }
        });
        return m_server.listen(QHostAddress::LocalHost, port);
    }
    quint16 port() const { return m_server.serverPort(); }
    QUrl url(const QString& path) const { return QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(port()).arg(path)); }

    static QByteArray head(const QByteArray& contentType, qint64 announcedLength = -1) {
        QByteArray head = "HTTP/1.1 200 OK\r\nContent-Type: " + contentType;
        if (announcedLength >= 0)
            head += "\r\nContent-Length: " + QByteArray::number(announcedLength);
        return head;
    }

private:
    void read(QTcpSocket* socket) {
        if (socket->property("answered").toBool())
            return;
        const QByteArray data = socket->property("request").toByteArray() + socket->readAll();
        socket->setProperty("request", data);
        const qsizetype headEnd = data.indexOf("\r\n\r\n");
        if (headEnd < 0)
            return;
        ScriptedHttpServer::Request request;
        request.head = data.left(headEnd);
        const QList<QByteArray> line = request.head.left(request.head.indexOf("\r\n")).split(' ');
        request.method = line.value(0);
        request.target = line.value(1);
        requests.append(request);
        socket->setProperty("answered", true);
        const Answer answer = respond(request);
        if (!answer.head.isEmpty())
            socket->write(answer.head + "\r\nConnection: close\r\n\r\n");
        auto* timer = new QTimer(socket);
        auto sent = std::make_shared<qint64>(0);
        QPointer<QTcpSocket> guarded(socket);
        connect(timer, &QTimer::timeout, socket, [this, guarded, answer, sent, timer] {
            if (!guarded || guarded->state() != QAbstractSocket::ConnectedState)
                return timer->stop();
            // What the client has not read yet stays small: the piece waits for it.
            if (guarded->bytesToWrite() > 4 * piece + 65536)
                return;
            QByteArray next = answer.body.mid(*sent, piece);
            if (next.size() < piece && answer.endless)
                next += QByteArray(piece - next.size(), 'x');
            if (next.isEmpty()) {
                timer->stop();
                guarded->setProperty("closedHere", true);
                guarded->disconnectFromHost();
                return;
            }
            *sent += next.size();
            bytesSent += next.size();
            guarded->write(next);
        });
        timer->start(interval);
    }

    QTcpServer m_server;
};
