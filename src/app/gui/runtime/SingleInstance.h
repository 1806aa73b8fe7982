#pragma once

#include <QList>
#include <QLocalServer>
#include <QObject>
#include <QUrl>

#include <chrono>

// One running window per user: a later start hands its URLs to the running instance and exits.
class SingleInstance : public QObject {
    Q_OBJECT

public:
    // `socketPath` defaults to the user's private runtime folder; tests pass their own.
    explicit SingleInstance(QString socketPath = defaultSocketPath(), QObject* parent = nullptr);

    // In RuntimeFolder; empty when the user has none (then there is no hand-over).
    static QString defaultSocketPath();

    enum class HandOver {
        noInstance, // none runs: this start becomes the window
        delivered,  // the running instance took the URLs
        refused,    // one runs but did not take them (too long, or it did not say it had)
    };
    // Hands `urls` (possibly none) to a running instance.
    HandOver handToRunningInstance(const QList<QUrl>& urls) const;

    // What one hand-over may carry: a few links; anything larger is not from us.
    static constexpr qint64 maxMessageBytes = qint64{64} * 1024;
    // A peer that has not sent its whole message by then is closed; the sender needs milliseconds.
    static constexpr std::chrono::milliseconds idleTimeout = std::chrono::seconds(5);
    // Hand-overs open at once; more are closed at once.
    static constexpr int maxConnections = 32;
    // Becomes the running instance. False when the socket cannot be taken.
    bool listen();
    // Stops being the running instance, so that a new version started now takes over.
    void close();

Q_SIGNALS:
    // A later start asked for the window, with the URLs it was given (in order).
    void activationRequested(const QList<QUrl>& urls);

private:
    void readConnection(class QLocalSocket* socket);

    QString m_socketPath;
    QLocalServer m_server;
    int m_open = 0;
};
