/*
 * Reports once when the window first swaps a frame, if the environment variable asks for it.
 */
#include "FirstFrameReport.h"

#include <QQuickWindow>

#include <cstdio>
#include <ctime>

void reportFirstFrame(QQuickWindow* window) {
    if (qEnvironmentVariable("QUORVANE_REPORT_FIRST_FRAME") != u"1")
        return;
    // On the heap because the lambda must hold the connection before connect has returned it; the
    // first frame frees it.
    auto* connection = new QMetaObject::Connection;
    *connection = QObject::connect(
        window, &QQuickWindow::frameSwapped, window,
        [connection] {
            QObject::disconnect(*connection);
            delete connection;
            timespec now{};
            clock_gettime(CLOCK_REALTIME, &now);
            std::fprintf(stderr, "first-frame %lld\n", static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec);
            std::fflush(stderr);
        },
        Qt::DirectConnection);
}
