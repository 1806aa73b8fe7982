#pragma once

#include "gui/install/AppRevertAction.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

#include <memory>

class AppPageActions;
class AppRemovalAction;
class RecentUpdatesModel;
class SettingsBackend;
class QJSEngine;
class QQmlEngine;
class ShellNavigation;
struct InstallEnvironment;

// What the window's QML reaches from anywhere: the installations every install button works with,
// the "Remove" action of the context menus and the pages' "Revert". The composition root makes the one context and
// serves it to its engine; QML asks create() for it.
class WindowContext : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(InstallEnvironment* installs READ installs CONSTANT)
    Q_PROPERTY(AppRemovalAction* removal READ removal CONSTANT)
    Q_PROPERTY(AppRevertAction* revert READ revert CONSTANT)
    Q_PROPERTY(ShellNavigation* navigation READ navigation CONSTANT)
    Q_PROPERTY(AppPageActions* pageActions READ pageActions CONSTANT)
    Q_PROPERTY(SettingsBackend* settings READ settings CONSTANT)
    Q_PROPERTY(RecentUpdatesModel* recentUpdates READ recentUpdates CONSTANT)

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
    // The pages' "Revert to <version>"; a context of its own has one without toasts.
    AppRevertAction* revert() const { return m_revert; }
    // Before anything is loaded; it outlives the context.
    void setRevert(AppRevertAction& revert) { m_revert = &revert; }
    // Where a row, card or banner opens its app's page; null in a context of its own.
    ShellNavigation* navigation() const { return m_navigation; }
    // The page's website and file manager links; null in a context of its own.
    AppPageActions* pageActions() const { return m_pageActions; }
    // Before anything is loaded; both outlive the context.
    void setPages(ShellNavigation& navigation, AppPageActions& actions) {
        m_navigation = &navigation;
        m_pageActions = &actions;
    }

    // The settings screen and the updates screen's "Recently updated"; null in a context of its own.
    SettingsBackend* settings() const { return m_settings; }
    RecentUpdatesModel* recentUpdates() const { return m_recentUpdates; }
    // Before anything is loaded; both outlive the context.
    void setSettings(SettingsBackend& settings, RecentUpdatesModel& recentUpdates) {
        m_settings = &settings;
        m_recentUpdates = &recentUpdates;
    }

private:
    explicit WindowContext(QObject* parent);

    InstallEnvironment* m_installs = nullptr;
    AppRemovalAction* m_removal = nullptr;
    ShellNavigation* m_navigation = nullptr;
    AppPageActions* m_pageActions = nullptr;
    SettingsBackend* m_settings = nullptr;
    RecentUpdatesModel* m_recentUpdates = nullptr;
    // What an empty context owns itself.
    std::unique_ptr<AppRemovalAction> m_ownRemoval;
    std::unique_ptr<AppRevertAction> m_ownRevert;
    AppRevertAction* m_revert = nullptr;
};
