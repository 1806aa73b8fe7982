#include "SingleInstance.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocalSocket>
#include <QStandardPaths>

#include <unistd.h>

namespace {
constexpr int kTimeoutMilliseconds = 2000;
// A hand-over carries a few URLs; anything larger is not from us.
constexpr qint64 kMaxMessageBytes = 64 * 1024;
} // namespace

SingleInstance::SingleInstance(QString socketPath, QObject* parent)
    : QObject(parent)
    , m_socketPath(std::move(socketPath)) {
    m_server.setSocketOptions(QLocalServer::UserAccessOption);
    connect(&m_server, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* socket = m_server.nextPendingConnection())
            readConnection(socket);
    });
}

QString SingleInstance::defaultSocketPath() {
    QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty())
        folder = QDir::tempPath();
    return folder + QStringLiteral("/quorvane-%1.socket").arg(getuid());
}

bool SingleInstance::handToRunningInstance(const QList<QUrl>& urls) const {
    QLocalSocket socket;
    socket.connectToServer(m_socketPath);
    if (!socket.waitForConnected(kTimeoutMilliseconds))
        return false;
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
