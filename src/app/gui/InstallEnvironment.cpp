/*
 * Keeps one process-wide pointer to the current environment; setting it takes no ownership.
 */
#include "InstallEnvironment.h"

namespace {
InstallEnvironment* currentEnvironment = nullptr;
}

InstallEnvironment* InstallEnvironment::current() {
    return currentEnvironment;
}

void InstallEnvironment::setCurrent(InstallEnvironment* environment) {
    currentEnvironment = environment;
}
