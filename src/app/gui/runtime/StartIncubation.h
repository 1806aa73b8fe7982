#pragma once

#include <QObject>
#include <QQmlIncubationController>

class QQmlEngine;
class QQuickWindow;

// Builds what the window's start leaves to the background (the explore screen's loader) in one
// go. The window's own controller builds a few milliseconds at a time and lets a frame be drawn
// between, so that animations keep going while a screen is made. While the window starts nothing
// moves, and each of those frames only puts the screen off. Once that first build is done, the
// window's own controller takes over for the builds that follow.
class StartIncubation : public QObject, public QQmlIncubationController {
public:
    // Takes over from `window`'s controller as `engine`'s, until the first build is done.
    StartIncubation(QQmlEngine& engine, QQuickWindow& window);

protected:
    void incubatingObjectCountChanged(int count) override;

private:
    void build();

    QQmlEngine& m_engine;
    QQmlIncubationController* m_successor;
    bool m_scheduled = false;
};
