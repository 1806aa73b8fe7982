/*
 * Switches Qt Quick to its software renderer when no graphics processor is found. The choice only
 * counts if apply() runs before the first window is made.
 */
#include "RendererChoice.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QQuickWindow>
#include <QSGRendererInterface>

bool RendererChoice::lacksGraphicsProcessor(const QString& devices) {
    if (qEnvironmentVariableIntValue("LIBGL_ALWAYS_SOFTWARE") != 0)
        return true;
    const QDir dev(devices);
    if (QFileInfo::exists(dev.filePath(QStringLiteral("nvidiactl"))))
        return false;
    const QDir dri(dev.filePath(QStringLiteral("dri")));
    // Device nodes are listed only with QDir::System. A missing dri folder gives an empty list
    // too, and so counts as no processor.
    return dri.entryList({QStringLiteral("renderD*")}, QDir::System | QDir::Files).isEmpty();
}

void RendererChoice::apply() {
    if (qEnvironmentVariableIsSet("QT_QUICK_BACKEND") || qEnvironmentVariableIsSet("QSG_RHI_BACKEND"))
        return;
    // The offscreen platform already draws in software.
    if (QGuiApplication::platformName() == u"offscreen")
        return;
    if (lacksGraphicsProcessor(QStringLiteral("/dev")))
        QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
}
