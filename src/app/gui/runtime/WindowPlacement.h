#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QRect>
#include <QTimer>
#include <QtQml/qqmlregistration.h>

class QWindow;

// Where the window comes back on the next start: its frame (size and position) and whether the
// sidebar shows. Read from the settings at start, written when they change. A frame that would
// come back off every screen starts centred on the primary one instead.
class WindowPlacement : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the composition root")
    Q_PROPERTY(bool sidebarVisible READ sidebarVisible WRITE setSidebarVisible NOTIFY sidebarVisibleChanged)

public:
    static constexpr char16_t frameKey[] = u"window.frame";
    static constexpr char16_t sidebarKey[] = u"window.sidebarVisible";
    // How much of the window must lie on one screen for it to come back where it was: enough of its
    // top to grab and move it.
    static constexpr int visibleWidth = 160;
    static constexpr int visibleHeight = 48;

    // `remembers` false: nothing is read or written (a picture of the window starts as a new one).
    explicit WindowPlacement(bool remembers, QObject* parent = nullptr);
    ~WindowPlacement() override;

    // The frame a window of `preferred` size (no smaller than `minimum`) starts with, given the last
    // run's `saved` frame (empty when none) and the screens' available areas (`screens`, the
    // primary one first). The saved frame, no larger than the screen it is on, when its top shows
    // on one screen; otherwise the saved (or preferred) size, no larger than the primary screen,
    // centred on it.
    static QRect restoredFrame(const QRect& saved, const QList<QRect>& screens, QSize preferred, QSize minimum);

    bool remembers() const { return m_remembers; }
    // The frame for this start, on the application's screens.
    QRect startFrame(QSize preferred, QSize minimum) const;
    // From now on `window`'s frame is written shortly after each change and when it goes.
    void follow(QWindow& window);

    bool sidebarVisible() const { return m_sidebarVisible; }
    void setSidebarVisible(bool visible);

Q_SIGNALS:
    void sidebarVisibleChanged();

private:
    void saveFrame();

    bool m_remembers;
    bool m_sidebarVisible = true;
    QPointer<QWindow> m_window;
    QTimer m_saveDelay;
};
