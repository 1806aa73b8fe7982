#pragma once

class QQuickWindow;

// With QUORVANE_REPORT_FIRST_FRAME=1 the first frame shown writes "first-frame <ns>" to stderr:
// the wall clock in nanoseconds, for the start-up benchmark. Otherwise nothing happens.
void reportFirstFrame(QQuickWindow* window);
