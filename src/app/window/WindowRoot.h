#pragma once

#include "AppDelegate.h"
#include "gui/catalog/AppPageBackend.h"
#include "gui/catalog/NetworkFactory.h"
#include "gui/install/AppRemovalAction.h"
#include "gui/install/InstallEnvironment.h"
#include "gui/runtime/WindowPlacement.h"
#include "gui/shell/MainShellBackend.h"
#include "gui/shell/UpdaterWindowPresenter.h"
#include "gui/shell/WindowContext.h"
#include "install/AppInstallJob.h"
#include "platform/FreedesktopFileManager.h"

#include <QList>
#include <QUrl>

class QQmlApplicationEngine;
class QQuickWindow;
class SingleInstance;

// The composition root of the window: the shared objects of the core (AppDelegate) and every
// long-lived object of the window, made here in this order and owned until the window has gone.
// Nothing else makes them; each gets only what it uses.
class WindowRoot {
public:
    // After the application object exists; `services` outlive the root. `remembersPlacement`: the
    // window comes back with the last run's frame and sidebar, and keeps them for the next.
    WindowRoot(PlatformServices& services, bool remembersPlacement);

    AppDelegate& delegate() { return m_delegate; }

    // Before Main.qml loads: what the engine's QML reaches (the window's context, Main.qml's
    // properties) and how it loads images.
    void prepare(QQmlApplicationEngine& engine);
    // Main.qml's window is up: the image cache, the frame reports, the hand-over of a second start
    // and the relaunch of an update are connected to it.
    void connectWindow(QQuickWindow& window, QQmlApplicationEngine& engine, SingleInstance& instance, bool screenshot);
    // Once the window has shown its first frame (its backdrop): what an update left behind goes,
    // the start-up work begins, what the window holds is built, then the URLs the window was
    // opened with are handled.
    void buildContentAfterFirstFrame(QQuickWindow& window, const QList<QUrl>& urls);

private:
    void contentDidAppear(const QList<QUrl>& urls);
    // Launching has finished once the application object exists: the updater starts (its first
    // check waits for the event loop), so the window can show its state from the first frame.
    struct Launched {
        explicit Launched(AppDelegate& delegate) { delegate.applicationDidFinishLaunching(); }
    };

    AppDelegate m_delegate;
    Launched m_launched;
    MainShellBackend m_shell;
    UpdaterWindowPresenter m_updaterWindow;
    // Installations run here, whichever button started them; every install button works with these.
    AppInstallJobs m_installJobs;
    InstallEnvironment m_installs;
    // "Remove" of the rows' and cards' context menus, with its sheet.
    AppRemovalAction m_removal;
    // The app pages' "Show in Files" and website links.
    FreedesktopFileManager m_fileManager;
    AppPageActions m_pageActions;
    WindowContext m_context;
    WindowPlacement m_placement;
    // The engine does not own its factory: it must outlive the engine.
    NetworkFactory m_networkFactory;
};
