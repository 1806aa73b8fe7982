/*
 * Collects the bytes of each connection until a whole request is there, records it, passes it to
 * `respond` and closes the connection after the answer. It has no thread of its own, so the test's
 * event loop must run for anything to be served. Set `respond` before the first request arrives,
 * or the default answers 404.
 */
#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUrl>

#include <functional>

// A loopback HTTP listener for tests that need answers the real service never gives: every
// complete request is recorded and answered by `respond`, one request per connection.
class ScriptedHttpServer : public QObject {
public:
    struct Request {
        QByteArray method;
        QByteArray target; // path and query, as sent
        QByteArray head;   // request line and headers
        QByteArray body;

        // Case-insensitive; empty when absent.
        QByteArray header(const QByteArray& name) const {
            for (const QByteArray& line : head.split('\n')) {
                const qsizetype colon = line.indexOf(':');
                // Lines without a colon, such as "GET /a HTTP/1.1", are passed over, and the
                // trimming takes off the "\r" that splitting at "\n" leaves.
                if (colon > 0 && line.left(colon).trimmed().compare(name, Qt::CaseInsensitive) == 0)
                    return line.mid(colon + 1).trimmed();
            }
            return {};
        }
    };
    // The whole answer for one request; an empty answer closes the connection.
    using Responder = std::function<QByteArray(const Request&)>;

    QList<Request> requests;
    Responder respond = [](const Request&) { return answer(404, {}); };

    bool listen() {
        connect(&m_server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* socket = m_server.nextPendingConnection()) {
                connect(socket, &QTcpSocket::readyRead, this, [this, socket] { read(socket); });
                connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            }
        });
        return m_server.listen(QHostAddress::LocalHost);
    }
    quint16 port() const { return m_server.serverPort(); }
    QUrl baseUrl() const { return QUrl(QStringLiteral("http://127.0.0.1:%1").arg(port())); }

    static QByteArray answer(int status, const QByteArray& body, const QByteArray& extraHeaders = {}) {
        return "HTTP/1.1 " + QByteArray::number(status) + " Scripted\r\nContent-Type: application/json\r\n" +
               extraHeaders + "Connection: close\r\nContent-Length: " + QByteArray::number(body.size()) + "\r\n\r\n" +
               body;
    }
    static QByteArray redirect(int status, const QUrl& location) {
        return answer(status, {}, "Location: " + location.toEncoded() + "\r\n");
    }

private:
    void read(QTcpSocket* socket) {
        // A request may arrive in several pieces, so what came so far is kept as a property of its
        // socket and parsed again from the start each time.
        const QByteArray data = socket->property("request").toByteArray() + socket->readAll();
        socket->setProperty("request", data);
        const qsizetype headEnd = data.indexOf("\r\n\r\n");
        if (headEnd < 0)
            return;
        Request request;
        request.head = data.left(headEnd);
        // A missing or unreadable length gives 0, and the request then ends with its headers.
        const qsizetype length = request.header("Content-Length").toLongLong();
        // With headEnd at 80 and a length of 20, the request is complete at 104 bytes, the blank
        // line's 4 included.
        if (data.size() < headEnd + 4 + length)
            return;
        request.body = data.mid(headEnd + 4, length);
        const QList<QByteArray> requestLine = request.head.left(request.head.indexOf("\r\n")).split(' ');
        request.method = requestLine.value(0);
        request.target = requestLine.value(1);
        requests.append(request);
        socket->write(respond(request));
        // Closes only once the pending answer has been written out.
        socket->disconnectFromHost();
    }

    QTcpServer m_server;
};
