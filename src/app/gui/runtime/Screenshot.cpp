/*
 * Waits for the window to stop drawing, then grabs it and saves the picture. Two timers started by
 * the constructor lead to the same capture: one restarts with each frame, the other sets the upper
 * bound. The result goes out through finished, once per object.
 */
#include "Screenshot.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QQuickWindow>

namespace {
constexpr int kQuietMilliseconds = 900;
constexpr int kDeadlineMilliseconds = 10000;
} // namespace

Screenshot::Screenshot(QQuickWindow* window, QString path, QObject* parent)
    : QObject(parent)
    , m_window(window)
    , m_path(std::move(path)) {
    m_quiet.setSingleShot(true);
    m_quiet.setInterval(kQuietMilliseconds);
    m_deadline.setSingleShot(true);
    m_deadline.setInterval(kDeadlineMilliseconds);
    connect(&m_quiet, &QTimer::timeout, this, &Screenshot::capture);
    connect(&m_deadline, &QTimer::timeout, this, &Screenshot::capture);
    // Every new frame means something still moved or loaded: wait for a quiet spell.
    connect(window, &QQuickWindow::frameSwapped, &m_quiet, qOverload<>(&QTimer::start));
    // Started without waiting for a frame, so a window that draws nothing is captured after 900
    // ms. With a last frame at 500 ms, capture comes at 1400 ms.
    m_quiet.start();
    m_deadline.start();
}

void Screenshot::capture() {
    // Frames still restart the quiet timer after the capture, so this can be called again.
    if (m_done)
        return;
    m_done = true;
    m_quiet.stop();
    m_deadline.stop();
    if (!m_window) {
        Q_EMIT finished(false,
                        QCoreApplication::translate("Screenshot", "The window closed before it could be captured."));
        return;
    }
    const QImage image = m_window->grabWindow();
    const QFileInfo target(m_path);
    QDir().mkpath(target.absolutePath());
    // Also catches a folder that mkpath could not make, since saving then fails.
    if (image.isNull() || !image.save(target.absoluteFilePath(), "PNG")) {
        Q_EMIT finished(false, QCoreApplication::translate("Screenshot", "Couldn’t write the picture to %1.")
                                   .arg(target.absoluteFilePath()));
        return;
    }
    Q_EMIT finished(true, target.absoluteFilePath());
}
