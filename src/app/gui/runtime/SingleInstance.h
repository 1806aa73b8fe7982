#pragma once

#include <QList>
#include <QLocalServer>
#include <QObject>
#include <QUrl>

// One running window per user: a later start hands its URLs to the running instance and exits.
class SingleInstance : public QObject {
    Q_OBJECT

public:
    // `socketPath` defaults to the user's private runtime folder; tests pass their own.
    explicit SingleInstance(QString socketPath = defaultSocketPath(), QObject* parent = nullptr);

    // In RuntimeFolder; empty when the user has none (then there is no hand-over).
    static QString defaultSocketPath();

    // Hands `urls` (possibly none) to a running instance. True when one took them.
    bool handToRunningInstance(const QList<QUrl>& urls) const;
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
};
