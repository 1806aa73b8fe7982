/*
 * Waits on the local machine for the browser's redirect and hands it over as a URL. The caller
 * runs startListening and then waitForCallback; meanwhile acceptConnections passes each socket to
 * readConnection, which collects bytes until readRequestLine can decide. A redirect, a timeout, a
 * cancellation or a broken connection all end in finishCallback, which keeps the first outcome,
 * stops listening and wakes the waiter. Open sockets are not closed there, so the browser still
 * gets its page.
 */
#include "OAuthLoopbackServer.h"

#include "OAuthConfig.h"

#include <QCoro/QCoroSignal>
#include <QStringDecoder>
#include <QTcpSocket>

#include <algorithm>

namespace {
const char successBody[] =
    "<!doctype html><html><head><meta charset=\"utf-8\"><title>Signed in</title>\n"
    "<style>body{font-family:system-ui;background:#0b0d10;color:#e8eaed;display:flex;min-height:100vh;"
    "align-items:center;justify-content:center;margin:0}\n"
    "main{max-width:28rem;padding:2rem;text-align:center}h1{font-size:1.75rem;margin:0 0 .5rem}"
    "p{color:#9aa0a6}</style></head>\n"
    "<body><main><h1>You're signed in</h1><p>Return to the Quorvane app. You can close this tab.</p>"
    "</main></body></html>";

// The length counts the bytes of the body, so the text must already be encoded when it is passed
// in.
QByteArray response(const QByteArray& statusLine, const QByteArray& contentType, const QByteArray& body) {
    return statusLine + "\r\nContent-Type: " + contentType + "\r\nContent-Length: " + QByteArray::number(body.size()) +
           "\r\nConnection: close\r\n\r\n" + body;
}

// A loose test on the raw target: another path passes if it contains "code=" or "error=", and the
// parameters are checked later by OAuthClient. A request such as "/favicon.ico" fails it and gets
// a 404 while the wait goes on.
bool isRecognised(const QString& target) {
    return target.startsWith(OAuthConfig::callbackPath()) || target.contains(u"code=") || target.contains(u"error=");
}
} // namespace

OAuthLoopbackServer::OAuthLoopbackServer(Clock& clock, QObject* parent)
    : QObject(parent)
    // A sign-in left waiting while the machine slept has waited all that time.
    , m_timeout(clock.createTimer(Clock::TimerKind::boot)) {
    connect(&m_listener, &QTcpServer::newConnection, this, &OAuthLoopbackServer::acceptConnections);
    // Out of descriptors or memory for a moment: the listener pauses itself; it tries again soon
    // instead of staying deaf (or spinning on a connection it cannot take).
    connect(&m_listener, &QTcpServer::acceptError, this, [this, &clock] {
        clock.singleShot(std::chrono::milliseconds(200), this, [this] {
            if (!m_outcome)
                m_listener.resumeAccepting();
        });
    });
    connect(m_timeout.get(), &ClockTimer::timeout, this, [this] { finishCallback(AuthError(ServerError::timedOut)); });
}

OAuthLoopbackServer::~OAuthLoopbackServer() {
    m_listener.close();
}

// The request line is the first non-empty line. It is decided once its target (the second word) is
// known to be whole: the line has ended, a space follows the target, or the peer sent all it will.
OAuthLoopbackServer::RequestLine OAuthLoopbackServer::readRequestLine(const QByteArray& buffer, bool peerClosed) {
    // The whole buffer is decoded anew on each call. A character split between two reads makes the
    // request look incomplete until its other bytes arrive.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = decoder.decode(buffer);
    if (decoder.hasError())
        return {};
    const QStringList lines = text.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    if (lines.isEmpty())
        return {};
    const QString& line = lines.first();
    const QStringList words = line.split(u' ', Qt::SkipEmptyParts);
    if (words.size() < 2)
        return {};
    // "GET /oauth/macos/callback?code=ab" may have been cut in the middle of the code, so it stays
    // undecided; once " HTTP/1.1" begins to follow, the target is known to be whole.
    const bool lineEnded = lines.size() > 1 || text.endsWith(QStringLiteral("\r\n"));
    const bool targetEnded = words.size() > 2 || line.endsWith(u' ');
    if (!lineEnded && !targetEnded && !peerClosed)
        return {};
    const QString& target = words.at(1);
    if (!isRecognised(target))
        return {RequestLine::State::notFound, {}};
    // The request line carries only path and query, so scheme, host and port are put in front to
    // form a full URL. A target that strict parsing refuses is treated as not found.
    const QUrl url(QStringLiteral("http://127.0.0.1:%1").arg(OAuthConfig::loopbackPort) + target, QUrl::StrictMode);
    if (!url.isValid())
        return {RequestLine::State::notFound, {}};
    return {RequestLine::State::callback, url};
}

QByteArray OAuthLoopbackServer::successResponse() {
    return response("HTTP/1.1 200 OK", "text/html; charset=utf-8", QByteArray(successBody));
}

QByteArray OAuthLoopbackServer::notFoundResponse() {
    return response("HTTP/1.1 404 Not Found", "text/plain", QByteArrayLiteral("Not Found"));
}

// A cancel() that came first is remembered in m_outcome, so the port is not opened. A failed
// listen is recorded there as well, and a later waitForCallback returns it at once.
QCoro::Task<Result<Done, AuthError>> OAuthLoopbackServer::startListening() {
    if (m_outcome)
        co_return AuthError(ServerError::cancelled);
    if (!m_listener.listen(QHostAddress::LocalHost, OAuthConfig::loopbackPort)) {
        finishCallback(AuthError(ServerError::listenFailed));
        co_return AuthError(ServerError::listenFailed);
    }
    co_return Done{};
}

QCoro::Task<Result<QUrl, AuthError>> OAuthLoopbackServer::waitForCallback(std::chrono::milliseconds timeout) {
    // An outcome that came before the wait is returned directly; its signal may already have
    // fired, and waiting for it could then last forever.
    if (!m_outcome) {
        m_timeout->start(timeout);
        co_await qCoro(this, &OAuthLoopbackServer::finished);
        m_timeout->stop();
    }
    co_return *m_outcome;
}

void OAuthLoopbackServer::cancel() {
    finishCallback(AuthError(ServerError::cancelled));
}

void OAuthLoopbackServer::finishCallback(Result<QUrl, AuthError> outcome) {
    // The first outcome stands: a late timeout, a cancel() or a second redirect changes nothing.
    if (m_outcome)
        return;
    m_outcome = std::move(outcome);
    m_listener.close();
    m_timeout->stop();
    // Queued, so the socket handler that led here finishes before the waiter resumes; the waiter
    // might destroy this server, and the handler would then return into a deleted object.
    QMetaObject::invokeMethod(this, &OAuthLoopbackServer::finished, Qt::QueuedConnection);
}

void OAuthLoopbackServer::acceptConnections() {
    while (QTcpSocket* socket = m_listener.nextPendingConnection()) {
        // Qt makes the socket a child of the listener; from here on this object owns it.
        socket->setParent(this);
        // At the limit one connection gives way to the new one: the oldest still unanswered, or
        // the oldest of all if each has its answer. Idle connections, which browsers may open in
        // advance, thus cannot keep the redirect out.
        if (m_open.size() >= maxConnections) {
            const auto idle = std::find_if(m_open.cbegin(), m_open.cend(),
                                           [](QTcpSocket* open) { return !open->property("answered").toBool(); });
            QTcpSocket* oldest = idle != m_open.cend() ? *idle : m_open.constFirst();
            // Comes before abort(), which can emit disconnected at once and would run the handler
            // below in the middle of this clean-up.
            forget(oldest);
            oldest->abort();
            oldest->deleteLater();
        }
        m_open.append(socket);
        connect(socket, &QObject::destroyed, this, [this, socket] { m_open.removeOne(socket); });
        connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
            forget(socket);
            socket->deleteLater();
        });
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { readConnection(socket); });
        // The flag is set before reading, because it lets readRequestLine accept a request line
        // that has no end.
        connect(socket, &QTcpSocket::readChannelFinished, this, [this, socket] {
            socket->setProperty("peerClosed", true);
            readConnection(socket);
        });
        // The peer closing its side is a normal end, dealt with by the handlers above, and an
        // error after the answer no longer matters.
        connect(socket, &QTcpSocket::errorOccurred, this, [this, socket](QAbstractSocket::SocketError error) {
            if (error == QAbstractSocket::RemoteHostClosedError || socket->property("answered").toBool())
                return;
            // A broken connection ends the attempt with its error.
            const QString description = socket->errorString();
            socket->abort();
            finishCallback(AuthError(PlatformError{description}));
        });
        // Bytes may have arrived before readyRead was connected; without this call they would lie
        // unread until more came.
        readConnection(socket);
    }
}

void OAuthLoopbackServer::readConnection(QTcpSocket* socket) {
    if (socket->property("answered").toBool())
        return;
    // Puts the bytes kept from earlier reads in front of the new ones, since a request can arrive
    // in several pieces.
    QByteArray buffer = socket->property("request").toByteArray() + socket->readAll();
    const bool peerClosed = socket->property("peerClosed").toBool();
    const RequestLine request = readRequestLine(buffer, peerClosed);
    switch (request.state) {
    case RequestLine::State::callback:
        // A further redirect also gets the success page, even though its URL is then dropped.
        answer(socket, successResponse());
        finishCallback(request.url); // ignored when the outcome is already known
        return;
    case RequestLine::State::notFound:
        answer(socket, notFoundResponse());
        return;
    case RequestLine::State::incomplete:
        break;
    }
    // Only an undecided request gets here. If it has reached the size limit, or the peer will send
    // no more, it is dropped without a response and the wait continues.
    if (buffer.size() >= maxRequestBytes || peerClosed) {
        socket->setProperty("answered", true);
        forget(socket);
        socket->abort();
        socket->deleteLater();
        return;
    }
    socket->setProperty("request", buffer);
}

// Also cuts the disconnected handler, so whoever calls this must delete the socket itself.
void OAuthLoopbackServer::forget(QTcpSocket* socket) {
    m_open.removeOne(socket);
    socket->disconnect(this);
}

// Marked as answered first, so later reads and errors on this socket are ignored. It stays in
// m_open with its handlers connected; the disconnected handler removes and deletes it once the
// response has gone out.
void OAuthLoopbackServer::answer(QTcpSocket* socket, const QByteArray& response) {
    socket->setProperty("answered", true);
    socket->setProperty("request", QVariant());
    socket->write(response);
    // Graceful: the response is still delivered, then the connection closes.
    socket->disconnectFromHost();
}
