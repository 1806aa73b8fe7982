#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

#include <memory>

class AppRemovalAction;
class QJSEngine;
class QQmlEngine;
struct InstallEnvironment;

// What the window's QML reaches from anywhere: the installations every install button works with
// and the "Remove" action of the context menus. The composition root makes the one context and
// serves it to its engine; QML asks create() for it.
class WindowContext : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(InstallEnvironment* installs READ installs CONSTANT)
    Q_PROPERTY(AppRemovalAction* removal READ removal CONSTANT)

public:
    // `installs` and `removal` outlive the context.
    WindowContext(InstallEnvironment& installs, AppRemovalAction& removal, QObject* parent = nullptr);
    ~WindowContext() override;

    // The context served to `engine`; for an engine without one (a view's test), one of its own
    // without installations and with a removal without toasts.
    static WindowContext* create(QQmlEngine* engine, QJSEngine* scriptEngine);
    // The QML of `engine` gets this context; call before anything is loaded.
    void serve(QQmlEngine& engine);

    // Null in a context of its own.
    InstallEnvironment* installs() const { return m_installs; }
    AppRemovalAction* removal() const { return m_removal; }

private:
    explicit WindowContext(QObject* parent);

    InstallEnvironment* m_installs = nullptr;
    AppRemovalAction* m_removal = nullptr;
    // What an empty context owns itself.
    std::unique_ptr<AppRemovalAction> m_ownRemoval;
};
