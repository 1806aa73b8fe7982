/*
 * Runs the window from its arguments to the end of the event loop. A normal start first offers its
 * URLs to an instance already running and goes on only when there is none; a screenshot start
 * skips that and neither contacts nor becomes the running instance. Main.qml is loaded bare, and
 * the services and WindowRoot follow once its first frame has been swapped, with URLs that arrive
 * in between gathered for them. One parser serves the silent check, the printed refusal and the
 * run, so the three agree on what is valid.
 */
#include "WindowApp.h"

#include "DesktopServices.h"
#include "Translations.h"
#include "WindowRoot.h"
#include "gui/runtime/FirstFrameReport.h"
#include "gui/runtime/QuickItemAccessibility.h"
#include "gui/runtime/RendererChoice.h"
#include "gui/runtime/Screenshot.h"
#include "gui/runtime/SingleInstance.h"
#include "gui/runtime/StartIncubation.h"
#include "gui/runtime/WindowPlacement.h"
#include "gui/theme/TypeScale.h"

#include <QCoreApplication>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQuickWindow>
#include <QTextStream>
#include <QUrl>

#include <cstdio>
#include <optional>
#include <thread>

namespace {
struct WindowOptions {
    QString screenshotPath;
    QList<QUrl> urls;
    QString error;
};

// Stops at the first problem, so the other fields may be half filled when error is set.
WindowOptions parse(const QStringList& arguments) {
    WindowOptions options;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments.at(i);
        if (argument == u"--screenshot") {
            // A following option counts as a missing file name: "--screenshot --help" is refused
            // instead of writing a file called "--help". A name that starts with a dash can be
            // given as "./-a.png".
            if (i + 1 >= arguments.size() || arguments.at(i + 1).startsWith(u'-')) {
                options.error = QCoreApplication::translate("WindowApp", "--screenshot needs a file name.");
                return options;
            }
            // The increment consumes the file name, which would otherwise be read as a URL on the
            // next pass. If the option is repeated, the last name wins.
            options.screenshotPath = arguments.at(++i);
        } else if (argument.startsWith(u'-')) {
            options.error = QCoreApplication::translate("CommandLine", "unknown option “%1”.").arg(argument);
            return options;
        } else {
            const QUrl url(argument, QUrl::StrictMode);
            if (!url.isValid() || url.scheme().isEmpty()) {
                options.error = QCoreApplication::translate("WindowApp", "“%1” is not a URL.").arg(argument);
                return options;
            }
            options.urls.append(url);
        }
    }
    return options;
}

// The window's frame: the last run's, or Main.qml's size centred (a picture keeps Main.qml's size).
QVariantMap windowProperties(WindowPlacement& placement) {
    QVariantMap properties{{QStringLiteral("placement"), QVariant::fromValue(&placement)}};
    if (placement.remembers()) {
        const QRect frame = placement.startFrame(QSize(1180, 760), QSize(980, 640));
        properties.insert(QStringLiteral("x"), frame.x());
        properties.insert(QStringLiteral("y"), frame.y());
        properties.insert(QStringLiteral("width"), frame.width());
        properties.insert(QStringLiteral("height"), frame.height());
    }
    return properties;
}

bool hasDisplay() {
    // An explicit QT_QPA_PLATFORM counts as a display, so that run does not replace the user's
    // choice with "offscreen".
    return !qEnvironmentVariableIsEmpty("DISPLAY") || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") ||
           !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM");
}
} // namespace

bool WindowApp::refusesArguments(const QStringList& arguments) {
    return !parse(arguments).error.isEmpty();
}

int WindowApp::checkArguments(const QStringList& arguments) {
    const WindowOptions options = parse(arguments);
    if (options.error.isEmpty())
        return -1;
    QTextStream(stderr)
        << "quorvane: " << options.error << '\n'
        << QCoreApplication::translate("CommandLine", "Try “%1”.").arg(QStringLiteral("quorvane --help")) << '\n';
    return 2;
}

// QGuiApplication keeps a reference to argc and may remove options it recognises, so argc is
// passed on by reference and the arguments are copied before that object is made.
int WindowApp::run(int& argc, char** argv) {
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    // The error is not looked at here: main calls run only after refusesArguments has accepted the
    // same arguments.
    const WindowOptions options = parse(arguments);
    const bool screenshot = !options.screenshotPath.isEmpty();

    // A picture needs no screen: without one, render offscreen.
    if (screenshot && !hasDisplay())
        qputenv("QT_QPA_PLATFORM", "offscreen");

    SingleInstance instance;
    if (!screenshot) {
        // Asked before QGuiApplication exists, so a start whose request is delivered ends without
        // connecting to the display.
        switch (instance.handToRunningInstance(options.urls)) {
        case SingleInstance::HandOver::delivered:
            return 0;
        case SingleInstance::HandOver::refused:
            QTextStream(stderr) << "quorvane: "
                                << QCoreApplication::translate("WindowApp", "the open window didn’t take the link.")
                                << '\n';
            return 2;
        case SingleInstance::HandOver::noInstance:
            break;
        }
    }

    QGuiApplication app(argc, argv);
    Translations::install();
    // The system's font list is read beside the window's start (the services, the QML): the first
    // text waits less for it. The list is shared; the thread ends long before the window does.
    const std::jthread fonts([] { QFontDatabase::families(); });
    QGuiApplication::setApplicationDisplayName(QStringLiteral("Quorvane"));
    QGuiApplication::setDesktopFileName(QStringLiteral("com.quorvane.Quorvane"));
    RendererChoice::apply();
    QuickItemAccessibility::install();
    QGuiApplication::setFont(TypeScale::font(13));

    // Two starts close together can both find no instance; the one that cannot listen still opens
    // its window.
    if (!screenshot && !instance.listen())
        QTextStream(stderr) << "quorvane: "
                            << QCoreApplication::translate(
                                   "WindowApp", "another window is starting; continuing without URL hand-over.")
                            << '\n';

    // The window's first frame waits for nothing but the window: the services, the composition root
    // and what the window holds are made once it has been shown.
    std::optional<DesktopServices> desktop;
    // The order of these declarations matters, since destruction runs backwards: the engine and
    // its QML go first, then the root whose objects and network factory they use, then the
    // placement, and the services last.
    WindowPlacement placement(!screenshot);
    std::optional<WindowRoot> root;
    QQmlApplicationEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/"));
    engine.setInitialProperties(windowProperties(placement));
    engine.load(QUrl(QStringLiteral("qrc:/Quorvane/qml/Main.qml")));
    if (engine.rootObjects().isEmpty())
        return 1;
    auto* window = qobject_cast<QQuickWindow*>(engine.rootObjects().constFirst());
    if (!window)
        return 1;
    reportFirstFrame(window);
    const StartIncubation incubation(engine, *window);

    // A later start that asks for the window meanwhile: its URLs follow the window's own.
    QList<QUrl> urls = options.urls;
    // Holds only until WindowRoot connects the same signal to the delegate. A start with one URL
    // that is handed two more before the first frame opens three, its own first.
    const QMetaObject::Connection early = QObject::connect(&instance, &SingleInstance::activationRequested, window,
                                                           [&urls](const QList<QUrl>& more) { urls += more; });
    // frameSwapped can come from the render thread and is emitted for each frame. The queued
    // connection moves the work to the window's thread, and the single shot keeps a second frame
    // from building everything again.
    QObject::connect(
        window, &QQuickWindow::frameSwapped, window,
        [&] {
            // From here the delegate takes later URLs; left connected, this would go on adding
            // them to a list that is not read again.
            QObject::disconnect(early);
            // The services come first because the root keeps references to them. prepare then
            // gives the engine its network factory and image provider before the content that may
            // load images is shown.
            root.emplace(desktop.emplace().services(), placement);
            root->prepare(engine);
            root->connectWindow(*window, engine, instance, screenshot);
            root->showContent(*window, urls);
        },
        static_cast<Qt::ConnectionType>(Qt::QueuedConnection | Qt::SingleShotConnection));

    if (screenshot) {
        auto* shot = new Screenshot(window, options.screenshotPath, &app);
        QObject::connect(shot, &Screenshot::finished, &app, [](bool saved, const QString& message) {
            QTextStream(saved ? stdout : stderr) << message << Qt::endl;
            QCoreApplication::exit(saved ? 0 : 1);
        });
    }
    return QGuiApplication::exec();
}
