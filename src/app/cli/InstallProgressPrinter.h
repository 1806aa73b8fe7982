#pragma once

#include "Command.h"

#include "install/AppInstallProgress.h"

// Shows an installation's progress on the command line: on a terminal one bar that redraws itself
// with the phase and the percentage, otherwise one line per phase.
class InstallProgressPrinter {
public:
    explicit InstallProgressPrinter(CommandIO& io);

    void report(const AppInstallProgress& progress);
    // Ends the bar's line, if one is drawn.
    void finish();

private:
    CommandIO& m_io;
    bool m_terminal;
    std::optional<AppInstallStep> m_step;
    bool m_barDrawn = false;
};
