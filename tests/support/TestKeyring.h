/*
 * Sends blocking calls over the session bus to find the default collection, lock it and unlock it.
 * The path that defaultCollection() reads is what lock() and unlock() take, and they all go
 * through call(), so a failure comes back as a message of another type than ReplyMessage.
 */
#pragma once

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QString>

// The Secret Service of the test session (scripts/with-test-session), spoken to directly: to lock
// and unlock its default keyring as the desktop would.
namespace TestKeyring {
// Blocks without turning the event loop, for at most 10 seconds; a timeout comes back as an error
// message.
inline QDBusMessage call(const QString& path, const QString& interface, const QString& method,
                         const QVariantList& arguments) {
    QDBusMessage message =
        QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.secrets"), path, interface, method);
    message.setArguments(arguments);
    return QDBusConnection::sessionBus().call(message, QDBus::Block, 10000);
}

// An error reply carries no object path, so the conversion yields an empty string.
inline QString defaultCollection() {
    const QDBusMessage reply =
        call(QStringLiteral("/org/freedesktop/secrets"), QStringLiteral("org.freedesktop.Secret.Service"),
             QStringLiteral("ReadAlias"), {QStringLiteral("default")});
    return reply.arguments().value(0).value<QDBusObjectPath>().path();
}

inline bool lock(const QString& collection) {
    const QDBusMessage reply =
        call(QStringLiteral("/org/freedesktop/secrets"), QStringLiteral("org.freedesktop.Secret.Service"),
             QStringLiteral("Lock"), {QVariant::fromValue(QList<QDBusObjectPath>{QDBusObjectPath(collection)})});
    return reply.type() == QDBusMessage::ReplyMessage;
}

// Unlocks without a prompt, with the password the test session's keyring was made with
// (scripts/with-test-session pipes "test" and its line end to the daemon).
inline bool unlock(const QString& collection) {
    // The "plain" algorithm transfers secrets unencrypted and needs no input, hence the empty
    // string. The reply holds the algorithm's output first and the session's path second, which is
    // why value(1) is read below.
    const QDBusMessage opened =
        call(QStringLiteral("/org/freedesktop/secrets"), QStringLiteral("org.freedesktop.Secret.Service"),
             QStringLiteral("OpenSession"), {QStringLiteral("plain"), QVariant::fromValue(QDBusVariant(QString()))});
    if (opened.type() != QDBusMessage::ReplyMessage)
        return false;
    // The line end may or may not count as part of the password, so both forms are tried and the
    // first one accepted ends the loop.
    for (const QByteArray& password : {QByteArray("test\n"), QByteArray("test")}) {
        QDBusArgument secret;
        secret.beginStructure();
        // The order of the fields is fixed by the Secret Service structure: session, parameters
        // (empty for a plain session), secret bytes, content type.
        secret << opened.arguments().value(1).value<QDBusObjectPath>() << QByteArray() << password
               << QStringLiteral("text/plain");
        secret.endStructure();
        const QDBusMessage reply =
            call(QStringLiteral("/org/freedesktop/secrets"),
                 QStringLiteral("org.gnome.keyring.InternalUnsupportedGuiltRiddenInterface"),
                 QStringLiteral("UnlockWithMasterPassword"),
                 {QVariant::fromValue(QDBusObjectPath(collection)), QVariant::fromValue(secret)});
        if (reply.type() == QDBusMessage::ReplyMessage)
            return true;
    }
    return false;
}
} // namespace TestKeyring
