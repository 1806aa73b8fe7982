/*
 * Passes one context to QML through a dynamic property on the engine: serve() stores the pointer
 * there and create() reads it back, making a context of its own when none is stored.
 */
#include "WindowContext.h"

#include "gui/install/AppRemovalAction.h"
#include "gui/install/AppRevertAction.h"
#include "gui/install/InstallEnvironment.h"

#include <QJSEngine>
#include <QQmlEngine>

namespace {
// The engine's property that carries its context.
constexpr char servedContext[] = "quorvaneWindowContext";
} // namespace

WindowContext::WindowContext(InstallEnvironment& installs, AppRemovalAction& removal, QObject* parent)
    : QObject(parent)
    , m_installs(&installs)
    , m_removal(&removal) {}

WindowContext::WindowContext(QObject* parent)
    : QObject(parent)
    , m_ownRemoval(std::make_unique<AppRemovalAction>(nullptr))
    , m_ownRevert(std::make_unique<AppRevertAction>(nullptr)) {
    // The getters read these raw pointers; the owning members only keep the two actions alive,
    // even after setRevert() points elsewhere.
    m_removal = m_ownRemoval.get();
    m_revert = m_ownRevert.get();
}

WindowContext::~WindowContext() = default;

WindowContext* WindowContext::create(QQmlEngine* engine, QJSEngine* /*scriptEngine*/) {
    if (auto* served = engine->property(servedContext).value<WindowContext*>()) {
        // Without this the engine would own the singleton it is handed and delete it itself.
        QJSEngine::setObjectOwnership(served, QJSEngine::CppOwnership);
        return served;
    }
    return new WindowContext(engine);
}

void WindowContext::serve(QQmlEngine& engine) {
    engine.setProperty(servedContext, QVariant::fromValue(this));
}
