#include "InstallEnvironment.h"

#include <QTimer>

namespace {
InstallEnvironment* currentEnvironment = nullptr;
}

void InstallEnvironment::timerScheduler(std::chrono::milliseconds delay, QObject* context, std::function<void()> task) {
    QTimer::singleShot(delay, Qt::PreciseTimer, context, std::move(task));
}

InstallEnvironment* InstallEnvironment::current() {
    return currentEnvironment;
}

void InstallEnvironment::setCurrent(InstallEnvironment* environment) {
    currentEnvironment = environment;
}
