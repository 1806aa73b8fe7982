#pragma once

#include "AuthError.h"
#include "LoopbackServerError.h"
#include "Result.h"
#include "platform/Clock.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QTcpServer>
#include <QUrl>

#include <chrono>
#include <memory>
#include <optional>

class QTcpSocket;

// The one-shot HTTP listener on 127.0.0.1:8745 that receives the browser's redirect at the end of a
// sign-in. One server per attempt; the first outcome (a redirect, a failure, a cancel or the
// timeout) wins and the listener stops. Connections already open are still answered.
class OAuthLoopbackServer : public QObject {
    Q_OBJECT

public:
    using ServerError = LoopbackServerError;

    // What one connection may send before its request line is decided; more is refused.
    static constexpr qsizetype maxRequestBytes = qsizetype{64} * 1024;
    // Connections open at once: a browser uses one or two. Past it the oldest one that has not
    // sent its request line is closed, so that idle peers can neither use up the process's file
    // descriptors nor keep the browser's redirect out.
    static constexpr int maxConnections = 64;

    // Counts the wait for the redirect on `clock`.
    explicit OAuthLoopbackServer(Clock& clock, QObject* parent = nullptr);
    ~OAuthLoopbackServer() override;

    // Starts listening. Fails with listenFailed when the port cannot be taken, with cancelled when
    // the server was cancelled first. Called once.
    QCoro::Task<Result<Done, AuthError>> startListening();
    // The redirect URL, or the first failure; timedOut when `timeout` passes first (on a clock
    // that counts through suspend). An outcome that arrived before the wait is kept for it.
    QCoro::Task<Result<QUrl, AuthError>> waitForCallback(std::chrono::milliseconds timeout);
    // Ends the server: waits fail with cancelled.
    void cancel();

    bool isFinished() const { return m_outcome.has_value(); }
    // Connections open now.
    int openConnections() const { return int(m_open.size()); }

    // What the bytes a connection sent so far say about its request line.
    struct RequestLine {
        enum class State { incomplete, callback, notFound } state = State::incomplete;
        QUrl url; // the redirect, for callback
    };
    static RequestLine readRequestLine(const QByteArray& buffer, bool peerClosed);

    // The exact answers the browser gets.
    static QByteArray successResponse();
    static QByteArray notFoundResponse();

Q_SIGNALS:
    // The outcome is known (delivered from the event loop, never from inside a call).
    void finished();

private:
    void acceptConnections();
    void readConnection(QTcpSocket* socket);
    void answer(QTcpSocket* socket, const QByteArray& response);
    void finishCallback(Result<QUrl, AuthError> outcome);

    void forget(QTcpSocket* socket);

    QTcpServer m_listener;
    QList<QTcpSocket*> m_open; // oldest first
    std::unique_ptr<ClockTimer> m_timeout;
    std::optional<Result<QUrl, AuthError>> m_outcome;
};
