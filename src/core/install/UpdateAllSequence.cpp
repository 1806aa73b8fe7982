/*
 * Runs a batch of installations as one coroutine, then turns the collected outcomes into a
 * translated line of text. `m_running` marks the batch from before its first app until after its
 * last, and the text functions use no state but their arguments. The object must outlive a run,
 * since its members are touched again after each await.
 */
#include "UpdateAllSequence.h"

#include "AppInstallCancellation.h"
#include "LocaleText.h"

#include <QCoreApplication>
#include <QStringList>

QCoro::Task<QList<UpdateAllSequence::Outcome>> UpdateAllSequence::run(QList<App> apps, InstallOne install,
                                                                      AppInstallCancellation* cancellation) {
    QList<Outcome> outcomes;
    // A call made while another run is suspended gets an empty list and emits no signal.
    if (m_running)
        co_return outcomes;
    m_running = true;
    Q_EMIT runningChanged();
    for (const App& app : apps) {
        // Apps left out here get no outcome, so the total in summary() counts just those that ran.
        if (cancellation && cancellation->isCancelled())
            break;
        Q_EMIT appStarted(app.slug);
        // Named: temporaries inside a co_await expression are not safe with every compiler.
        QCoro::Task<std::optional<QString>> installing = install(app);
        const std::optional<QString> failure = co_await std::move(installing);
        outcomes.append({app, failure});
        Q_EMIT appFinished(app.slug, failure.value_or(QString()));
    }
    // Cleared before the signal, so that a slot asking isRunning() already sees the new state.
    m_running = false;
    Q_EMIT runningChanged();
    co_return outcomes;
}

QString UpdateAllSequence::upToDate() {
    return QCoreApplication::translate("UpdateAllSequence", "Installed shelf apps are up to date.");
}

QString UpdateAllSequence::summary(const QList<Outcome>& outcomes) {
    QStringList failed;
    for (const Outcome& outcome : outcomes) {
        if (outcome.failure)
            failed.append(outcome.app.name);
    }
    const int total = int(outcomes.size());
    const int updated = total - int(failed.size());
    if (failed.isEmpty()) {
        return total == 1 ? QCoreApplication::translate("UpdateAllSequence", "Updated 1 app.")
                          : QCoreApplication::translate("UpdateAllSequence", "Updated %Ln apps.", nullptr, total);
    }
    // Both values go into a single arg() call, which replaces in one pass: an app name containing
    // "%1" stays as it is.
    const QString names = failed.join(QStringLiteral(", "));
    //: %1 is how many were updated, %2 the names of the apps that were not.
    return total == 1 ? QCoreApplication::translate("UpdateAllSequence", "Updated %1 of 1 app. Not updated: %2.")
                            .arg(LocaleText::number(updated), names)
                      //: %1 is how many were updated, %2 the names of the apps that were not.
                      : QCoreApplication::translate("UpdateAllSequence", "Updated %1 of %Ln apps. Not updated: %2.",
                                                    nullptr, total)
                            .arg(LocaleText::number(updated), names);
}
