#include "WindowApp.h"

#include "DesktopServices.h"
#include "Translations.h"
#include "WindowRoot.h"
#include "gui/runtime/QuickItemAccessibility.h"
#include "gui/runtime/RendererChoice.h"
#include "gui/runtime/Screenshot.h"
#include "gui/runtime/SingleInstance.h"
#include "gui/theme/TypeScale.h"

#include <QCoreApplication>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQuickWindow>
#include <QTextStream>
#include <QUrl>

#include <cstdio>
#include <thread>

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
                options.error = QCoreApplication::translate("WindowApp", "--screenshot needs a file name.");
                return options;
            }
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

bool hasDisplay() {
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
    Translations::install();
    // The system's font list is read beside the window's start (the services, the QML): the first
    // text waits less for it. The list is shared; the thread ends long before the window does.
    const std::jthread fonts([] { QFontDatabase::families(); });
    QGuiApplication::setApplicationDisplayName(QStringLiteral("Quorvane"));
    QGuiApplication::setDesktopFileName(QStringLiteral("com.quorvane.Quorvane"));
    RendererChoice::apply();
    QuickItemAccessibility::install();
    QGuiApplication::setFont(TypeScale::font(13));

    if (!screenshot && !instance.listen())
        QTextStream(stderr) << "quorvane: "
                            << QCoreApplication::translate(
                                   "WindowApp", "another window is starting; continuing without URL hand-over.")
                            << '\n';

    DesktopServices desktop;
    WindowRoot root(desktop.services(), !screenshot);
    QQmlApplicationEngine engine;
    root.prepare(engine);
    engine.load(QUrl(QStringLiteral("qrc:/Quorvane/qml/Main.qml")));
    if (engine.rootObjects().isEmpty())
        return 1;
    auto* window = qobject_cast<QQuickWindow*>(engine.rootObjects().constFirst());
    if (!window)
        return 1;
    root.connectWindow(*window, engine, instance, screenshot);
    root.buildContentAfterFirstFrame(*window, options.urls);

    if (screenshot) {
        auto* shot = new Screenshot(window, options.screenshotPath, &app);
        QObject::connect(shot, &Screenshot::finished, &app, [](bool saved, const QString& message) {
            QTextStream(saved ? stdout : stderr) << message << Qt::endl;
            QCoreApplication::exit(saved ? 0 : 1);
        });
    }
    return QGuiApplication::exec();
}
