/*
 * Remembers the window's frame and the sidebar's state in QSettings and works out where the window
 * opens. startFrame gathers the screens and the saved frame for restoredFrame, which makes the
 * choice from its arguments alone. Once follow is called, moves and resizes start a delay that
 * ends in saveFrame. Without remembering, nothing is read or written.
 */
#include "WindowPlacement.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QSettings>
#include <QWindow>

#include <algorithm>

namespace {
constexpr int saveDelayMs = 500;

QString key(const char16_t* name) {
    return QString::fromUtf16(name);
}

// The size, at least `minimum` and at most `area`'s size (when the area is not smaller than the
// minimum itself).
QSize fitted(QSize size, QSize minimum, const QRect& area) {
    // A 3000x500 window with a minimum of 800x600 on a 1920x1080 area becomes 3000x600, then
    // 1920x600.
    size = size.expandedTo(minimum);
    if (area.isValid())
        size = size.boundedTo(area.size().expandedTo(minimum));
    return size;
}

bool topShowsOn(const QRect& frame, const QRect& area) {
    const QRect top(frame.left(), frame.top(), frame.width(), WindowPlacement::visibleHeight);
    const QRect seen = top.intersected(area);
    // The strip along the top must be on the area in its full height but only partly in width, so
    // a window hanging off the side or bottom still counts. The min() lets a window narrower than
    // visibleWidth pass.
    return seen.width() >= std::min(WindowPlacement::visibleWidth, frame.width()) &&
           seen.height() >= WindowPlacement::visibleHeight && frame.top() >= area.top();
}
} // namespace

WindowPlacement::WindowPlacement(bool remembers, QObject* parent)
    : QObject(parent)
    , m_remembers(remembers) {
    if (m_remembers)
        m_sidebarVisible = QSettings().value(key(sidebarKey), true).toBool();
    m_saveDelay.setSingleShot(true);
    m_saveDelay.setInterval(saveDelayMs);
    connect(&m_saveDelay, &QTimer::timeout, this, &WindowPlacement::saveFrame);
}

WindowPlacement::~WindowPlacement() {
    if (m_saveDelay.isActive())
        saveFrame();
}

QRect WindowPlacement::restoredFrame(const QRect& saved, const QList<QRect>& screens, QSize preferred, QSize minimum) {
    // The first entry is taken as the primary screen; an empty list gives an invalid rectangle,
    // and the window then opens at 0,0 with no upper bound on its size.
    const QRect primary = screens.value(0);
    if (saved.isValid()) {
        for (const QRect& area : screens) {
            if (topShowsOn(saved, area))
                return {saved.topLeft(), fitted(saved.size(), minimum, area)};
        }
    }
    // A saved frame that shows on no screen, say after a monitor was unplugged, loses its place
    // but keeps its size. A 1000x700 window centred on 1920x1080 starts at 460,190.
    const QSize size = fitted(saved.isValid() ? saved.size() : preferred, minimum, primary);
    QRect centred(QPoint(0, 0), size);
    if (primary.isValid())
        centred.moveCenter(primary.center());
    return centred;
}

QRect WindowPlacement::startFrame(QSize preferred, QSize minimum) const {
    QList<QRect> screens;
    // restoredFrame expects the primary screen first, so it is added here and skipped in the loop.
    if (QScreen* primary = QGuiApplication::primaryScreen())
        screens.append(primary->availableGeometry());
    for (QScreen* screen : QGuiApplication::screens()) {
        if (screen != QGuiApplication::primaryScreen())
            screens.append(screen->availableGeometry());
    }
    const QRect saved = m_remembers ? QSettings().value(key(frameKey)).toRect() : QRect();
    return restoredFrame(saved, screens, preferred, minimum);
}

void WindowPlacement::follow(QWindow& window) {
    if (!m_remembers)
        return;
    m_window = &window;
    // Each change restarts the delay, so a drag is written once, 500 ms after its last step.
    const auto changed = [this] { m_saveDelay.start(); };
    connect(&window, &QWindow::xChanged, this, changed);
    connect(&window, &QWindow::yChanged, this, changed);
    connect(&window, &QWindow::widthChanged, this, changed);
    connect(&window, &QWindow::heightChanged, this, changed);
    // Writes a change still waiting when the program quits. saveFrame stops the delay, so the
    // destructor does not write the same change again.
    connect(qApp, &QCoreApplication::aboutToQuit, this, [this] {
        if (m_saveDelay.isActive())
            saveFrame();
    });
}

void WindowPlacement::setSidebarVisible(bool visible) {
    // Setting the same value again neither writes nor signals.
    if (visible == m_sidebarVisible)
        return;
    m_sidebarVisible = visible;
    if (m_remembers)
        QSettings().setValue(key(sidebarKey), visible);
    Q_EMIT sidebarVisibleChanged();
}

void WindowPlacement::saveFrame() {
    m_saveDelay.stop();
    // A maximised or full-screen window keeps the frame it had before.
    if (!m_window || m_window->visibility() != QWindow::Windowed)
        return;
    // geometry() leaves out the window manager's title bar and borders.
    QSettings().setValue(key(frameKey), m_window->geometry());
}
