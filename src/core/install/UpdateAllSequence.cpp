/*
 * Installs apps strictly in turn by awaiting each installation before starting the next, and words
 * the result. m_running is set across the whole run, with signals around the run and around each
 * app.
 */
#include "UpdateAllSequence.h"

#include "AppInstallCancellation.h"

#include <QStringList>

QCoro::Task<QList<UpdateAllSequence::Outcome>> UpdateAllSequence::run(QList<App> apps, InstallOne install,
                                                                      AppInstallCancellation* cancellation) {
    QList<Outcome> outcomes;
    // A call made while an earlier run is suspended returns an empty list at once, without
    // signals.
    if (m_running)
        co_return outcomes;
    m_running = true;
    Q_EMIT runningChanged();
    for (const App& app : apps) {
        // Looked at only between apps, so the pointer must stay valid until the run ends. Apps not
        // reached get no outcome and are not counted in the summary.
        if (cancellation && cancellation->isCancelled())
            break;
        Q_EMIT appStarted(app.slug);
        // Named: temporaries inside a co_await expression are not safe with every compiler.
        QCoro::Task<std::optional<QString>> installing = install(app);
        const std::optional<QString> failure = co_await std::move(installing);
        outcomes.append({app, failure});
        Q_EMIT appFinished(app.slug, failure.value_or(QString()));
    }
    m_running = false;
    Q_EMIT runningChanged();
    co_return outcomes;
}

QString UpdateAllSequence::summary(const QList<Outcome>& outcomes) {
    QStringList failed;
    for (const Outcome& outcome : outcomes) {
        if (outcome.failure)
            failed.append(outcome.app.name);
    }
    const qsizetype total = outcomes.size();
    const auto apps = [](qsizetype count) {
        return count == 1 ? QStringLiteral("1 app") : QString::number(count) + QStringLiteral(" apps");
    };
    if (failed.isEmpty())
        return QStringLiteral("Updated ") + apps(total) + u'.';
    // With three outcomes and two failures this gives "Updated 1 of 3 apps", since 3 - 2 = 1.
    return QStringLiteral("Updated %1 of %2. Not updated: %3.")
        .arg(QString::number(total - failed.size()), apps(total), failed.join(QStringLiteral(", ")));
}
