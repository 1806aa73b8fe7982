#include "WindowApp.h"

#include "AppDelegate.h"
#include "DesktopServices.h"
#include "gui/catalog/CachedImageProvider.h"
#include "gui/catalog/HttpImageCache.h"
#include "gui/catalog/NetworkFactory.h"
#include "gui/install/AppRemovalAction.h"
#include "gui/install/InstallEnvironment.h"
#include "gui/runtime/FirstFrameReport.h"
#include "gui/runtime/RendererChoice.h"
#include "gui/runtime/Screenshot.h"
#include "gui/runtime/SingleInstance.h"
#include "gui/shell/MainShellBackend.h"
#include "gui/shell/UpdaterWindowPresenter.h"
#include "gui/theme/TypeScale.h"
#include "install/AppInstallJob.h"
#include "platform/AppLauncher.h"
#include "update/DesktopEntryMigration.h"

#include <QFontDatabase>
#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QScopeGuard>
#include <QTextStream>
#include <QUrl>

#include <cstdio>

namespace {
struct WindowOptions {
    QString screenshotPath;
    QList<QUrl> urls;
    QString error;
};

WindowOptions parse(const QStringList& arguments) {
    WindowOptions options;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments.at(i);
        if (argument == u"--screenshot") {
            if (i + 1 >= arguments.size() || arguments.at(i + 1).startsWith(u'-')) {
                options.error = QStringLiteral("--screenshot needs a file name.");
                return options;
            }
            options.screenshotPath = arguments.at(++i);
        } else if (argument.startsWith(u'-')) {
            options.error = QStringLiteral("unknown option “%1”.").arg(argument);
            return options;
        } else {
            const QUrl url(argument, QUrl::StrictMode);
            if (!url.isValid() || url.scheme().isEmpty()) {
                options.error = QStringLiteral("“%1” is not a URL.").arg(argument);
                return options;
            }
            options.urls.append(url);
        }
    }
    return options;
}

bool hasDisplay() {
    return !qEnvironmentVariableIsEmpty("DISPLAY") || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") ||
           !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM");
}
} // namespace

int WindowApp::checkArguments(const QStringList& arguments) {
    const WindowOptions options = parse(arguments);
    if (options.error.isEmpty())
        return -1;
    QTextStream(stderr) << "quorvane: " << options.error << "\nTry “quorvane --help”.\n";
    return 2;
}

int WindowApp::run(int& argc, char** argv) {
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    const WindowOptions options = parse(arguments);
    const bool screenshot = !options.screenshotPath.isEmpty();

    // A picture needs no screen: without one, render offscreen.
    if (screenshot && !hasDisplay())
        qputenv("QT_QPA_PLATFORM", "offscreen");

    SingleInstance instance;
    if (!screenshot && instance.handToRunningInstance(options.urls))
        return 0;

    QGuiApplication app(argc, argv);
    QGuiApplication::setApplicationDisplayName(QStringLiteral("Quorvane"));
    QGuiApplication::setDesktopFileName(QStringLiteral("com.quorvane.Quorvane"));
    QQuickStyle::setStyle(QStringLiteral("Basic"));
    RendererChoice::apply();
    QGuiApplication::setFont(TypeScale::font(13));

    if (!screenshot && !instance.listen())
        QTextStream(stderr) << "quorvane: another window is starting; continuing without URL hand-over.\n";

    DesktopServices desktop;
    AppDelegate delegate(desktop.services());
    // Launching has finished once the application object exists: the updater starts (its first
    // check waits for the event loop), so the window can show its state from the first frame.
    delegate.applicationDidFinishLaunching();
    MainShellBackend shell(delegate);
    UpdaterWindowPresenter updaterWindow(delegate.updaterController(),
                                         delegate.clientUpdates()->currentDisplayVersion(), delegate.updateInstaller());

    // Installations run here, whichever button started them; every install button works with these.
    AppInstallJobs installJobs(*delegate.session(), *delegate.catalog());
    shell.navigation()->updates()->followInstallations(installJobs);
    InstallEnvironment installEnvironment;
    installEnvironment.session = delegate.session();
    installEnvironment.catalog = delegate.catalog();
    installEnvironment.toast = delegate.toast();
    installEnvironment.jobs = &installJobs;
    installEnvironment.launcher = &AppLauncher::system();
    InstallEnvironment::setCurrent(&installEnvironment);
    const auto forgetEnvironment = qScopeGuard([] { InstallEnvironment::setCurrent(nullptr); });
    // "Remove" of the rows' and cards' context menus, with its sheet.
    AppRemovalAction removal(delegate.toast());
    AppRemovalAction::setCurrent(&removal);
    const auto forgetRemoval = qScopeGuard([] { AppRemovalAction::setCurrent(nullptr); });

    // The engine does not own its factory: it must outlive the engine.
    NetworkFactory networkFactory;
    QQmlApplicationEngine engine;
    engine.setNetworkAccessManagerFactory(&networkFactory);
    engine.addImageProvider(QStringLiteral("httpcache"), new CachedImageProvider);
    engine.addImportPath(QStringLiteral("qrc:/"));
    engine.setInitialProperties({
        {QStringLiteral("session"), QVariant::fromValue(delegate.session())},
        {QStringLiteral("catalog"), QVariant::fromValue(delegate.catalog())},
        {QStringLiteral("notifications"), QVariant::fromValue(delegate.notifications())},
        {QStringLiteral("clientUpdates"), QVariant::fromValue(delegate.clientUpdates())},
        {QStringLiteral("toast"), QVariant::fromValue(delegate.toast())},
        {QStringLiteral("updater"), QVariant::fromValue(&delegate.updaterController())},
        {QStringLiteral("shell"), QVariant::fromValue(&shell)},
        {QStringLiteral("updaterWindow"), QVariant::fromValue(&updaterWindow)},
    });
    engine.load(QUrl(QStringLiteral("qrc:/Quorvane/qml/Main.qml")));
    if (engine.rootObjects().isEmpty())
        return 1;
    auto* window = qobject_cast<QQuickWindow*>(engine.rootObjects().constFirst());
    if (!window)
        return 1;
    reportFirstFrame(window);
    // Icons and artwork that failed load again when the service answers again and with each new
    // shelf; their gradients show meanwhile.
    if (auto* images = engine.singletonInstance<HttpImageCache*>(qmlTypeId("Quorvane", 1, 0, "HttpImageCache"))) {
        QObject::connect(&delegate, &AppDelegate::serviceReachableAgain, images, &HttpImageCache::retryFailed);
        QObject::connect(delegate.catalog(), &CatalogStore::remoteLoadFinished, images, [images](bool fetched) {
            if (fetched)
                images->retryFailed();
        });
    }
    // The explore screen is built after the first frame: the frame that first shows it.
    reportFrameAfterFirst(window, "explore", window->findChild<QObject*>(QStringLiteral("exploreLoader")),
                          SIGNAL(loaded()));
    reportFrameAfter(window, "shelf", delegate.catalog(), &CatalogStore::shelfGenerationChanged);
    reportFrameAfter(window, "search", shell.navigation(), &ShellNavigation::searchTextChanged);

    const auto front = [window] {
        window->show();
        window->raise();
        window->requestActivate();
    };
    QObject::connect(&delegate, &AppDelegate::activateWindowRequested, window, front);
    QObject::connect(&instance, &SingleInstance::activationRequested, &delegate, &AppDelegate::openURLs);
    // "Relaunch Quorvane": the new version must find no running instance to hand its start to.
    ClientUpdateInstaller* updateInstaller = delegate.updateInstaller();
    QObject::connect(updateInstaller, &ClientUpdateInstaller::aboutToRelaunch, &instance, &SingleInstance::close);
    QObject::connect(updateInstaller, &ClientUpdateInstaller::relaunchFailed, &instance, [&instance, screenshot] {
        if (!screenshot)
            instance.listen();
    });
    // The window is up: a version kept by an update is no longer needed, nor an entry it named.
    const std::optional<ClientTree> installedTree = ClientUpdateInstaller::standardOptions().tree;
    ClientUpdateInstaller::confirmStarted(installedTree);
    if (installedTree)
        DesktopEntryMigration::retireOldEntry(*installedTree);

    delegate.contentDidAppear();
    shell.shown();
    if (!options.urls.isEmpty())
        delegate.openURLs(options.urls);

    if (screenshot) {
        auto* shot = new Screenshot(window, options.screenshotPath, &app);
        QObject::connect(shot, &Screenshot::finished, &app, [](bool saved, const QString& message) {
            QTextStream(saved ? stdout : stderr) << message << Qt::endl;
            QCoreApplication::exit(saved ? 0 : 1);
        });
    }
    return QGuiApplication::exec();
}
