/*
 * Passes URLs from a later start to the instance already running, over a local socket. The sender
 * writes one line of JSON and blocks for a one-line answer; the receiver works from its event
 * loop, answers "ok" or "refused", and emits activationRequested for a message it took. Both ends
 * check first that the other process belongs to the same user. A start is meant to try
 * handToRunningInstance first and to call listen when it finds no instance.
 */
#include "SingleInstance.h"

#include "runtime/RuntimeFolder.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocalSocket>
#include <QTimer>

#include <sys/socket.h>
#include <unistd.h>

namespace {
constexpr int kTimeoutMilliseconds = 2000;

// Whether the process at the other end of `socket` runs as this user. Sign-in links pass here:
// neither end talks to another user's process, wherever the socket file is.
bool peerIsThisUser(const QLocalSocket& socket) {
    ucred peer{};
    socklen_t size = sizeof peer;
    const auto descriptor = static_cast<int>(socket.socketDescriptor());
    // The kernel supplies these credentials, not the peer. A socket that is not connected has
    // descriptor -1 and fails the check.
    return descriptor >= 0 && ::getsockopt(descriptor, SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0 &&
           size == sizeof peer && peer.uid == ::geteuid();
}
} // namespace

SingleInstance::SingleInstance(QString socketPath, QObject* parent)
    : QObject(parent)
    , m_socketPath(std::move(socketPath)) {
    m_server.setSocketOptions(QLocalServer::UserAccessOption);
    connect(&m_server, &QLocalServer::newConnection, this, [this] {
        // One signal can stand for several waiting connections, so the queue is emptied.
        while (QLocalSocket* socket = m_server.nextPendingConnection()) {
            if (peerIsThisUser(*socket) && m_open < maxConnections) {
                readConnection(socket);
            } else {
                socket->abort();
                socket->deleteLater();
            }
        }
    });
}

QString SingleInstance::defaultSocketPath() {
    // User 1000 gets quorvane-1000.socket. Without a runtime folder the path is empty, which makes
    // the hand-over report noInstance and listen return false.
    return RuntimeFolder::filePath(QStringLiteral("quorvane-%1.socket").arg(::geteuid())).value_or(QString());
}

SingleInstance::HandOver SingleInstance::handToRunningInstance(const QList<QUrl>& urls) const {
    if (m_socketPath.isEmpty())
        return HandOver::noInstance;
    QLocalSocket socket;
    socket.connectToServer(m_socketPath);
    if (!socket.waitForConnected(kTimeoutMilliseconds))
        return HandOver::noInstance;
    if (!peerIsThisUser(socket)) {
        socket.abort();
        return HandOver::noInstance;
    }
    QJsonArray list;
    for (const QUrl& url : urls)
        list.append(url.toString(QUrl::FullyEncoded));
    // No links gives {"urls":[]} and a newline. JSON escapes line breaks inside strings, so the
    // first raw newline marks the end of the message.
    const QByteArray message =
        QJsonDocument(QJsonObject{{QStringLiteral("urls"), list}}).toJson(QJsonDocument::Compact) + '\n';
    // The running instance would drop it: say so here rather than let it vanish.
    if (message.size() > maxMessageBytes) {
        socket.abort();
        return HandOver::refused;
    }
    socket.write(message);
    if (!socket.waitForBytesWritten(kTimeoutMilliseconds))
        return HandOver::refused;
    // Taken only once the running instance says so.
    while (!socket.canReadLine() && socket.waitForReadyRead(kTimeoutMilliseconds)) {
    }
    const bool taken = socket.canReadLine() && socket.readLine(16) == "ok\n";
    socket.disconnectFromServer();
    return taken ? HandOver::delivered : HandOver::refused;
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
    ++m_open;
    // Counted down on destruction, so every way a connection can end frees its place under
    // maxConnections.
    connect(socket, &QObject::destroyed, this, [this] { --m_open; });
    connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
    auto* idle = new QTimer(socket);
    idle->setSingleShot(true);
    connect(idle, &QTimer::timeout, socket, [socket] {
        socket->abort();
        socket->deleteLater();
    });
    idle->start(idleTimeout);
    connect(socket, &QLocalSocket::readyRead, this, [this, socket, idle] {
        // A stopped timer means this connection has been answered or timed out; further bytes are
        // ignored, so it activates the window at most once.
        if (!idle->isActive())
            return;
        // Checked before looking for a newline, so a sender that never ends its line cannot make
        // the buffer grow until the timeout.
        if (socket->bytesAvailable() > maxMessageBytes) {
            idle->stop();
            socket->write("refused\n");
            socket->disconnectFromServer();
            return;
        }
        // The rest arrives with a later readyRead. The timer is not restarted, so idleTimeout
        // covers the whole message.
        if (!socket->canReadLine())
            return;
        idle->stop();
        const QJsonDocument message = QJsonDocument::fromJson(socket->readLine(maxMessageBytes + 1));
        if (!message.isObject()) {
            socket->write("refused\n");
            socket->disconnectFromServer();
            return;
        }
        QList<QUrl> urls;
        // A missing or wrongly typed "urls" reads as an empty list, and an entry that is no string
        // becomes an empty, invalid URL and is skipped. The window is still activated with
        // whatever remains.
        for (const QJsonValue value : message.object().value(QStringLiteral("urls")).toArray()) {
            const QUrl url(value.toString(), QUrl::StrictMode);
            if (url.isValid())
                urls.append(url);
        }
        socket->write("ok\n");
        // Sends what is still buffered before closing, so the answer is not cut off as it would be
        // with abort().
        socket->disconnectFromServer();
        Q_EMIT activationRequested(urls);
    });
}
