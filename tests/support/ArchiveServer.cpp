/*
 * Serves one prepared HTTP answer on a local port, for tests that download an archive. Each
 * connection is answered once, whatever path it asks for, and then closed. The answer is read from
 * m_answer when the request arrives, so it must be set before.
 */
#include "ArchiveServer.h"

#include <QTcpSocket>

ArchiveServer::ArchiveServer(QObject* parent)
    : QTcpServer(parent) {
    connect(this, &QTcpServer::newConnection, this, [this] {
        while (QTcpSocket* socket = nextPendingConnection()) {
            connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            // peek leaves the bytes in the buffer, so a head that arrives in pieces is still seen
            // whole.
            connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
                // Answer once the request head is complete; the body of a GET is empty.
                if (socket->property("answered").toBool() || !socket->peek(64 * 1024).contains("\r\n\r\n"))
                    return;
                socket->setProperty("answered", true);
                answer(socket);
            });
        }
    });
}

bool ArchiveServer::start() {
    // Port 0 lets the system pick a free port, so url() is valid only after this.
    return listen(QHostAddress::LocalHost, 0);
}

QUrl ArchiveServer::url() const {
    return QUrl(QStringLiteral("http://127.0.0.1:%1/archive.zip").arg(serverPort()));
}

void ArchiveServer::answer(QTcpSocket* socket) {
    QByteArray head = "HTTP/1.1 200 OK\r\nContent-Type: application/zip\r\nConnection: close\r\n";
    // Independent of the body's real size, so the two may differ.
    if (m_answer.announcedLength)
        head += "Content-Length: " + QByteArray::number(*m_answer.announcedLength) + "\r\n";
    if (m_answer.chunked)
        head += "Transfer-Encoding: chunked\r\n";
    socket->write(head + "\r\n");
    if (!m_answer.chunked) {
        socket->write(m_answer.body);
    } else {
        constexpr qsizetype piece = 16 * 1024;
        for (qsizetype at = 0; at < m_answer.body.size(); at += piece) {
            const QByteArray chunk = m_answer.body.mid(at, piece);
            // Chunk sizes are hexadecimal: a full piece of 16,384 bytes is announced as 4000.
            socket->write(QByteArray::number(chunk.size(), 16) + "\r\n" + chunk + "\r\n");
        }
        socket->write("0\r\n\r\n");
    }
    // Closes only after the pending bytes are written.
    socket->disconnectFromHost();
}
