// The yardstick of the start-up benchmark: a bare Qt Quick window of the client's size that
// reports its first frame the same way the client does. With --controls it also shows the least
// that a window of Qt Quick Controls shows: a label, a text field and a button of the Basic style,
// in a layout. That is the floor below which no window built of those controls starts.
#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQuickWindow>

#include <cstdio>
#include <cstring>
#include <ctime>

namespace {
constexpr char bare[] = R"(
    import QtQuick
    Window { width: 1180; height: 760; visible: true; color: "#171a1f"; title: "Bare" }
)";

constexpr char withControls[] = R"(
    import QtQuick
    import QtQuick.Controls.Basic
    import QtQuick.Layouts
    Window {
        width: 1180; height: 760; visible: true; color: "#171a1f"; title: "Bare"
        ColumnLayout {
            anchors.fill: parent
            Label { text: "Explore"; color: "white"; font.pixelSize: 22 }
            TextField { placeholderText: "Search" }
            Button { text: "Get" }
        }
    }
)";

// Writes "<event> <ns>", the wall clock in nanoseconds, as the client does.
void report(const char* event) {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    std::fprintf(stderr, "%s %lld\n", event, static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec);
    std::fflush(stderr);
}
} // namespace

int main(int argc, char** argv) {
    report("main");
    QGuiApplication app(argc, argv);
    const bool controls = argc > 1 && std::strcmp(argv[1], "--controls") == 0;
    QQmlApplicationEngine engine;
    engine.loadData(controls ? withControls : bare);
    auto* window = qobject_cast<QQuickWindow*>(engine.rootObjects().value(0));
    if (!window)
        return 1;
    QObject::connect(
        window, &QQuickWindow::frameSwapped, window,
        [] {
            static bool reported = false;
            if (reported)
                return;
            reported = true;
            report("first-frame");
        },
        Qt::DirectConnection);
    return QGuiApplication::exec();
}
