#pragma once

#include "DownloadResume.h"

#include <QString>

class Clock;
class DiskSpace;

// What every installation works with besides the app it installs: the install folder it puts the
// app into, the clock its waits count on, the free space it checks, and how long a retry really
// pauses. The front end makes one from its services; tests make their own. The clock and the disks
// outlive every installation that uses them.
struct InstallContext {
    QString installRoot;
    Clock& clock;
    const DiskSpace& disks;
    // Empty: a retry waits the planned time.
    DownloadResume::PauseHook pauses = {};
};
