#pragma once

#include "AppDelegate.h"
#include "gui/catalog/AppPageBackend.h"
#include "gui/catalog/NetworkFactory.h"
#include "gui/install/AppRemovalAction.h"
#include "gui/install/AppRevertAction.h"
#include "gui/install/InstallEnvironment.h"
#include "gui/install/RecentUpdatesModel.h"
#include "gui/runtime/WindowPlacement.h"
#include "gui/settings/SettingsBackend.h"
#include "gui/settings/WindowAutoUpdate.h"
#include "gui/shell/MainShellBackend.h"
#include "gui/shell/WindowContext.h"
#include "gui/update/UpdaterWindowPresenter.h"
#include "install/AppInstallJob.h"
#include "platform/FreedesktopFileManager.h"

#include <QList>
#include <QUrl>

class QQmlApplicationEngine;
class QQuickWindow;
class SingleInstance;

// The composition root of the window: the core's shared objects (the composition), what the
// application does with them (AppDelegate) and every long-lived object of the window, made here in
// this order and owned until the window has gone. Nothing else makes them; each gets only what it
// uses.
class WindowRoot {
public:
    // Once the window has shown its first frame; `services` and `placement` (the window's frame and
    // sidebar, kept for the next run) outlive the root.
    WindowRoot(PlatformServices& services, WindowPlacement& placement);

    Composition& objects() { return m_objects; }
    AppDelegate& delegate() { return m_delegate; }

    // Before the window's content loads: what the engine's QML reaches (the window's context) and
    // how it loads images.
    void prepare(QQmlApplicationEngine& engine);
    // The image cache, the frame reports, the hand-over of a second start and the relaunch of an
    // update are connected to Main.qml's window.
    void connectWindow(QQuickWindow& window, QQmlApplicationEngine& engine, SingleInstance& instance, bool screenshot);
    // What the window holds is built, then what an update left behind goes, the start-up work
    // begins and the URLs the window was opened with are handled.
    void showContent(QQuickWindow& window, const QList<QUrl>& urls);

private:
    void contentDidAppear(const QList<QUrl>& urls);
    // Launching has finished once the root exists: the updater starts (its first check waits for
    // the event loop), so the window's content shows its state from its own first frame.
    struct Launched {
        explicit Launched(AppDelegate& delegate) { delegate.applicationDidFinishLaunching(); }
    };

    Composition m_objects;
    AppDelegate m_delegate;
    Launched m_launched;
    MainShellBackend m_shell;
    UpdaterWindowPresenter m_updaterWindow;
    // Installations run in the composition's jobs, whichever button started them; every install
    // button works with these.
    AppInstallJobs& m_installJobs;
    InstallEnvironment m_installs;
    // "Remove" of the rows' and cards' context menus, with its sheet.
    AppRemovalAction m_removal;
    // The app pages' "Revert to <version>".
    AppRevertAction m_revert;
    // The app pages' "Show in Files" and website links.
    FreedesktopFileManager m_fileManager;
    AppPageActions m_pageActions;
    // The settings screen, the runs the window makes where no user manager does, and what they did.
    SettingsBackend m_settings;
    RecentUpdatesModel m_recentUpdates;
    WindowAutoUpdate m_autoUpdate;
    WindowContext m_context;
    WindowPlacement& m_placement;
    // The engine does not own its factory: it must outlive the engine.
    NetworkFactory m_networkFactory;
};
