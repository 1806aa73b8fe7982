/*
 * Takes a delay inhibitor from logind and keeps it as an open file descriptor, so m_descriptor
 * alone says whether the delay is held. hold() gets the descriptor with a blocking call and
 * release() closes it, after which hold() can ask anew.
 */
#include "SleepInhibitor.h"

#include <QDBusMessage>
#include <QDBusUnixFileDescriptor>

#include <fcntl.h>
#include <unistd.h>

bool LogindSleepInhibitor::hold(const QString& why) {
    if (isHeld())
        return true;
    if (!m_bus.isConnected())
        return false;
    QDBusMessage call = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.login1"), QStringLiteral("/org/freedesktop/login1"),
        QStringLiteral("org.freedesktop.login1.Manager"), QStringLiteral("Inhibit"));
    call << QStringLiteral("sleep:shutdown") << QStringLiteral("Quorvane") << why << QStringLiteral("delay");
    // On a timeout the reply is an error message, which the next check turns into false.
    const QDBusMessage reply = m_bus.call(call, QDBus::Block, 2000);
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
        return false;
    const auto descriptor = reply.arguments().constFirst().value<QDBusUnixFileDescriptor>();
    if (!descriptor.isValid())
        return false;
    // Our own copy: the message's goes with it.
    m_descriptor = ::fcntl(descriptor.fileDescriptor(), F_DUPFD_CLOEXEC, 0);
    return isHeld();
}

void LogindSleepInhibitor::release() {
    // A second release() finds -1 and closes nothing.
    if (m_descriptor >= 0)
        ::close(m_descriptor);
    m_descriptor = -1;
}

SleepInhibitor& SleepInhibitor::system() {
    static LogindSleepInhibitor inhibitor(QDBusConnection::systemBus());
    return inhibitor;
}
