/*
 * Turns a cancel into one signal and one atomic flag, and records process-wide what running
 * installations would leave behind. Installations register their paths and cancellations near the
 * start and withdraw them at the end. What is still registered at quit is cancelled, awaited and
 * deleted, in that order.
 */
#include "AppInstallCancellation.h"

#include "InstallSteps.h"

#include <QCoreApplication>
#include <QList>
#include <QSet>
#include <QThreadPool>

void AppInstallCancellation::cancel() {
    if (m_cancelled.exchange(true))
        return;
    Q_EMIT cancelRequested();
}

namespace {
struct Leftovers {
    QSet<QString> paths;
    QList<AppInstallCancellation*> cancellations;
    bool hooked = false;
};

Leftovers& leftovers() {
    static Leftovers instance;
    return instance;
}

void hookQuit() {
    Leftovers& all = leftovers();
    // Without an application object there is nothing to connect to; hooked stays false and the
    // next add tries again.
    if (all.hooked || !QCoreApplication::instance())
        return;
    all.hooked = true;
    QObject::connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, QCoreApplication::instance(),
                     &InstallLeftovers::cleanUpNow);
}
} // namespace

void InstallLeftovers::add(const QString& path) {
    hookQuit();
    leftovers().paths.insert(path);
}

void InstallLeftovers::remove(const QString& path) {
    leftovers().paths.remove(path);
}

void InstallLeftovers::addCancellation(AppInstallCancellation* cancellation) {
    hookQuit();
    leftovers().cancellations.append(cancellation);
}

void InstallLeftovers::removeCancellation(AppInstallCancellation* cancellation) {
    leftovers().cancellations.removeAll(cancellation);
}

void InstallLeftovers::cleanUpNow() {
    Leftovers& all = leftovers();
    // A copy, because a slot of cancelRequested() may lead to removeCancellation() during this
    // loop.
    const QList<AppInstallCancellation*> running = all.cancellations;
    for (AppInstallCancellation* cancellation : running)
        cancellation->cancel();
    // Unpacking and copying stop at the flag; a swap that has begun ends first.
    QThreadPool::globalInstance()->waitForDone();
    // Taken after the wait, once pool work has stopped writing there.
    const QSet<QString> paths = std::exchange(all.paths, {});
    for (const QString& path : paths)
        AppInstaller::removeTree(path);
}
