/*
 * Runs a task once after a delay, unless its context object is destroyed first.
 */
#include "InstallEnvironment.h"

#include <QTimer>

void InstallEnvironment::timerScheduler(std::chrono::milliseconds delay, QObject* context, std::function<void()> task) {
    QTimer::singleShot(delay, Qt::PreciseTimer, context, std::move(task));
}
