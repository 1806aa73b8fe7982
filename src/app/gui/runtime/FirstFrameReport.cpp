/*
 * Writes time stamps to stderr that let a benchmark measure how long a start or a change takes to
 * reach the screen. A report hooks the window's frameSwapped signal for one frame and then unhooks
 * itself. The environment switch is read when a report is asked for or connected, not again when
 * the frame arrives.
 */
#include "FirstFrameReport.h"

#include <QQuickWindow>

#include <cstdio>
#include <ctime>
#include <functional>

namespace {
bool reportingEnabled() {
    return qEnvironmentVariable("QUORVANE_REPORT_FIRST_FRAME") == u"1";
}

void print(const char* label, const char* event) {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    // Seconds are widened before the multiplication: 2 s and 5 ns print as 2000000005.
    std::fprintf(stderr, "%s%s %lld\n", label, event, static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec);
    std::fflush(stderr);
}

// Calls `action` once, at the next frame the window shows.
void atNextFrame(QQuickWindow* window, std::function<void()> action) {
    // On the heap because the lambda needs the handle that connect() returns only after the lambda
    // has been made. The direct connection runs it in the thread that emits frameSwapped, so the
    // time is taken without waiting for an event loop.
    auto* connection = new QMetaObject::Connection;
    *connection = QObject::connect(
        window, &QQuickWindow::frameSwapped, window,
        [connection, action = std::move(action)] {
            QObject::disconnect(*connection);
            delete connection;
            action();
        },
        Qt::DirectConnection);
}

// Reports the next frame once, on a signal known only by name.
class FrameAfterSignal : public QObject {
    Q_OBJECT

public:
    // The window as parent frees this object even if the signal never comes.
    FrameAfterSignal(QQuickWindow* window, const char* label)
        : QObject(window)
        , m_window(window)
        , m_label(label) {}

public Q_SLOTS:
    void fire() {
        reportNextFrame(m_window, m_label);
        deleteLater();
    }

private:
    QQuickWindow* m_window;
    const char* m_label;
};

} // namespace

bool reportingFrames() {
    return reportingEnabled();
}

void reportFirstFrame(QQuickWindow* window) {
    if (!reportingEnabled())
        return;
    atNextFrame(window, [] { print("first", "-frame"); });
}

void reportMain() {
    if (reportingEnabled())
        print("main", "");
}

void reportNextFrame(QQuickWindow* window, const char* label) {
    // Does not check the switch itself; the functions that connect signals to it do so first.
    print(label, "-changed");
    atNextFrame(window, [label] { print(label, "-frame"); });
}

void reportFrameAfterFirst(QQuickWindow* window, const char* label, QObject* sender, const char* signal) {
    if (!reportingEnabled() || !sender)
        return;
    auto* once = new FrameAfterSignal(window, label);
    // A signal given as a string needs a slot given as a string, hence the small QObject instead
    // of a lambda.
    QObject::connect(sender, signal, once, SLOT(fire()), Qt::SingleShotConnection);
}

#include "FirstFrameReport.moc"
