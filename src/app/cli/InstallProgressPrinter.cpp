/*
 * Renders progress reports in one of two ways, fixed at construction by whether stdout is a
 * terminal. Notices interrupt either form with a line of their own, and finish must follow the
 * last report so that later output does not land on the bar.
 */
#include "InstallProgressPrinter.h"

#include "TerminalText.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr int barWidth = 30;
}

InstallProgressPrinter::InstallProgressPrinter(CommandIO& io)
    : m_io(io)
    , m_terminal(io.outIsTerminal()) {}

void InstallProgressPrinter::report(const AppInstallProgress& progress) {
    if (!progress.notice.isEmpty()) {
        // On a line of its own; the bar goes on below it.
        finish();
        m_io.out() << TerminalText::plain(progress.notice) << Qt::endl;
        return;
    }
    if (!m_terminal) {
        // Reports repeat within a step, so a line is printed just when the step changes.
        if (progress.step != m_step)
            m_io.out() << TerminalText::plain(progress.phase) << Qt::endl;
        m_step = progress.step;
        return;
    }
    m_step = progress.step;
    QString line = TerminalText::plain(progress.phase).leftJustified(22);
    if (progress.fraction) {
        const double fraction = std::clamp(*progress.fraction, 0.0, 1.0);
        // A fraction of 0.5 gives 15 blocks, 15 dots and " 50%".
        const int filled = static_cast<int>(std::lround(fraction * barWidth));
        line += u'[' + QString(filled, u'█') + QString(barWidth - filled, u'·') + QStringLiteral("] ") +
                QString::number(std::lround(fraction * 100)).rightJustified(3) + u'%';
    } else {
        // As wide as the drawn bar: brackets, space, three digits and percent sign add 7 to
        // barWidth.
        line += QString(barWidth + 7, u' ');
    }
    // "\r" and clear to the end of the line: the bar redraws in place.
    m_io.out() << '\r' << line << "\x1b[K" << Qt::flush;
    m_barDrawn = true;
}

void InstallProgressPrinter::finish() {
    if (m_barDrawn)
        m_io.out() << Qt::endl;
    m_barDrawn = false;
}
