#include "StartIncubation.h"

#include <QQmlEngine>
#include <QQuickWindow>

namespace {
// A build longer than this still lets the window's events through now and then.
constexpr int longestSliceMs = 50;
} // namespace

StartIncubation::StartIncubation(QQmlEngine& engine, QQuickWindow& window)
    : m_engine(engine)
    , m_successor(window.incubationController()) {
    engine.setIncubationController(this);
}

void StartIncubation::incubatingObjectCountChanged(int count) {
    if (count == 0 || m_scheduled)
        return;
    // Not from within the call that started the build: the caller finishes first.
    m_scheduled = true;
    QMetaObject::invokeMethod(this, &StartIncubation::build, Qt::QueuedConnection);
}

void StartIncubation::build() {
    m_scheduled = false;
    // A build asked for within the last slice, after which the window's controller took over.
    if (m_engine.incubationController() != this)
        return;
    incubateFor(longestSliceMs);
    if (incubatingObjectCount() > 0) {
        incubatingObjectCountChanged(incubatingObjectCount());
        return;
    }
    m_engine.setIncubationController(m_successor);
}
