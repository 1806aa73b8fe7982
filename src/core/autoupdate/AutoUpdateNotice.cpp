/*
 * Condenses the report of an update run into one title and body. Updated and failed apps are
 * collected in report order, and the title is chosen by whether anything was updated.
 */
#include "AutoUpdateNotice.h"

#include "install/InstallFailureText.h"

#include <QCoreApplication>
#include <QStringList>

std::optional<AutoUpdateNotice::Text> AutoUpdateNotice::forReport(const AutoUpdateRun::Report& report) {
    QStringList updated;
    QStringList failures;
    for (const AutoUpdateRun::AppResult& app : report.apps) {
        // An app with another outcome is left out of the notice, so a run with only such apps
        // gives none.
        if (app.outcome == AutoUpdateRun::Outcome::updated)
            updated.append(app.name);
        else if (app.outcome == AutoUpdateRun::Outcome::failed)
            failures.append(InstallFailureText::couldNot(app.name, true, app.message));
    }
    if (updated.isEmpty() && failures.isEmpty())
        return std::nullopt;
    Text text;
    // Failures are counted only when nothing was updated. With two apps updated and one failed,
    // the title says 2 apps updated and the failure appears in the body alone.
    const int count = int(updated.isEmpty() ? failures.size() : updated.size());
    if (updated.isEmpty()) {
        text.title = count == 1 ? QCoreApplication::translate("AutoUpdateNotice", "Quorvane couldn’t update 1 app")
                                : QCoreApplication::translate("AutoUpdateNotice", "Quorvane couldn’t update %Ln apps",
                                                              nullptr, count);
    } else {
        text.title = count == 1
                         ? QCoreApplication::translate("AutoUpdateNotice", "Quorvane updated 1 app")
                         : QCoreApplication::translate("AutoUpdateNotice", "Quorvane updated %Ln apps", nullptr, count);
    }
    // The updated names share the first line, and each failure follows on its own line.
    QStringList lines;
    if (!updated.isEmpty())
        lines.append(updated.join(QStringLiteral(", ")));
    lines += failures;
    text.body = lines.join(u'\n');
    return text;
}

QString AutoUpdateNotice::showLabel() {
    return QCoreApplication::translate("AutoUpdateNotice", "Show");
}
