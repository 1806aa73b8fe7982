#pragma once

#include <QByteArray>
#include <QList>

// Plays a browser's side of the loopback listener: connects to 127.0.0.1:8745, sends `chunks` one
// after another (letting the event loop run between them) and returns everything the listener
// answered once it closed the connection (empty when it never answered within a few seconds).
namespace LoopbackBrowser {
QByteArray send(const QList<QByteArray>& chunks, bool closeWriting = false);
// A GET of `target` in one packet, as a browser sends it.
QByteArray get(const QByteArray& target);
} // namespace LoopbackBrowser
