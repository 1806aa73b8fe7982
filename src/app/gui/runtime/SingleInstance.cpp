#include "SingleInstance.h"

#include "platform/RuntimeFolder.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocalSocket>

#include <sys/socket.h>
#include <unistd.h>

namespace {
constexpr int kTimeoutMilliseconds = 2000;
// A hand-over carries a few URLs; anything larger is not from us.
constexpr qint64 kMaxMessageBytes = 64 * 1024;

// Whether the process at the other end of `socket` runs as this user. Sign-in links pass here:
// neither end talks to another user's process, wherever the socket file is.
bool peerIsThisUser(const QLocalSocket& socket) {
    ucred peer{};
    socklen_t size = sizeof peer;
    const auto descriptor = static_cast<int>(socket.socketDescriptor());
    return descriptor >= 0 && ::getsockopt(descriptor, SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0 &&
           size == sizeof peer && peer.uid == ::geteuid();
}
} // namespace

SingleInstance::SingleInstance(QString socketPath, QObject* parent)
    : QObject(parent)
    , m_socketPath(std::move(socketPath)) {
    m_server.setSocketOptions(QLocalServer::UserAccessOption);
    connect(&m_server, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* socket = m_server.nextPendingConnection()) {
            if (peerIsThisUser(*socket)) {
                readConnection(socket);
            } else {
                socket->abort();
                socket->deleteLater();
            }
        }
    });
}

QString SingleInstance::defaultSocketPath() {
    return RuntimeFolder::filePath(QStringLiteral("quorvane-%1.socket").arg(::geteuid())).value_or(QString());
}

bool SingleInstance::handToRunningInstance(const QList<QUrl>& urls) const {
    if (m_socketPath.isEmpty())
        return false;
    QLocalSocket socket;
    socket.connectToServer(m_socketPath);
    if (!socket.waitForConnected(kTimeoutMilliseconds))
        return false;
    if (!peerIsThisUser(socket)) {
        socket.abort();
        return false;
    }
    QJsonArray list;
    for (const QUrl& url : urls)
        list.append(url.toString(QUrl::FullyEncoded));
    socket.write(QJsonDocument(QJsonObject{{QStringLiteral("urls"), list}}).toJson(QJsonDocument::Compact));
    socket.write("\n");
    if (!socket.waitForBytesWritten(kTimeoutMilliseconds))
        return false;
    // Wait for the running instance to acknowledge before this process exits.
    socket.waitForReadyRead(kTimeoutMilliseconds);
    socket.disconnectFromServer();
    return true;
}

bool SingleInstance::listen() {
    if (m_socketPath.isEmpty())
        return false;
    // Listening with access options replaces whatever file is at the path, so ask first whether
    // an instance answers there. A socket left behind by a crashed one does not, and is taken over.
    QLocalSocket probe;
    probe.connectToServer(m_socketPath);
    if (probe.waitForConnected(kTimeoutMilliseconds))
        return false;
    QLocalServer::removeServer(m_socketPath);
    return m_server.listen(m_socketPath);
}

void SingleInstance::close() {
    m_server.close();
}

void SingleInstance::readConnection(QLocalSocket* socket) {
    connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
    connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
        if (socket->bytesAvailable() > kMaxMessageBytes) {
            socket->abort();
            return;
        }
        if (!socket->canReadLine())
            return;
        const QJsonDocument message = QJsonDocument::fromJson(socket->readLine(kMaxMessageBytes));
        QList<QUrl> urls;
        for (const QJsonValue& value : message.object().value(QStringLiteral("urls")).toArray()) {
            const QUrl url(value.toString(), QUrl::StrictMode);
            if (url.isValid())
                urls.append(url);
        }
        socket->write("ok\n");
        socket->flush();
        Q_EMIT activationRequested(urls);
    });
}
