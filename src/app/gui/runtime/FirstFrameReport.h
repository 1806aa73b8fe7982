#pragma once

#include <QObject>

class QQuickWindow;

// With QUORVANE_REPORT_FIRST_FRAME=1 the first frame shown writes "first-frame <ns>" to stderr:
// the wall clock in nanoseconds, for the start-up benchmark. Otherwise nothing happens.
void reportFirstFrame(QQuickWindow* window);

// With the same switch, writes "main <ns>" now. Called as the program starts, it tells the time the
// launch took before any of the program's own code ran: loading and linking its libraries.
void reportMain();

bool reportingFrames();
// Writes "<label>-changed <ns>" now and "<label>-frame <ns>" at the next frame the window shows.
void reportNextFrame(QQuickWindow* window, const char* label);

// With the same switch, every `signal` of `sender` reports the frame that shows its change.
template <typename Sender, typename Signal>
void reportFrameAfter(QQuickWindow* window, const char* label, const Sender* sender, Signal signal) {
    if (reportingFrames())
        QObject::connect(sender, signal, window, [window, label] { reportNextFrame(window, label); });
}

// With the same switch, the first `signal` (a SIGNAL() name, for an object made in QML) of `sender`
// reports the frame that shows its change.
void reportFrameAfterFirst(QQuickWindow* window, const char* label, QObject* sender, const char* signal);
