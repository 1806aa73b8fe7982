/*
 * Runs app updates from the open window on a timer that is set again by hand after each look. A
 * look does nothing while a run is going or when the user manager is available; otherwise it
 * awaits the run and tells of it only if an app was updated or failed.
 */
#include "WindowAutoUpdate.h"

#include "notifications/ToastCenter.h"
#include "platform/Clock.h"
#include "platform/NetworkConditions.h"
#include "platform/PowerConditions.h"
#include "platform/SleepInhibitor.h"
#include "platform/UserUnitManager.h"

#include <QPointer>

namespace {
constexpr auto toastLifetime = std::chrono::seconds(3);
}

WindowAutoUpdate::WindowAutoUpdate(AuthSession& session, CatalogStore& catalog, AppInstallJobs& jobs,
                                   ToastCenter& toast, Clock& clock, UserUnitManager& units, QObject* parent)
    : QObject(parent)
    , m_run(session, catalog, jobs,
            {NetworkConditions::system(), PowerConditions::system(), SleepInhibitor::system(), clock})
    , m_toast(toast)
    , m_units(units)
    , m_timer(clock.createTimer(Clock::TimerKind::boot)) {
    connect(m_timer.get(), &ClockTimer::timeout, this, [this] {
        // The look returns here at its first wait, so the next one is set while a run may still be
        // going; m_running makes that one pass.
        look();
        m_timer->start(interval);
    });
}

WindowAutoUpdate::~WindowAutoUpdate() = default;

void WindowAutoUpdate::start() {
    if (!m_timer->isActive())
        m_timer->start(firstLook);
}

QCoro::Task<> WindowAutoUpdate::look() {
    // The user manager's timer runs them where there is one.
    if (m_running || m_units.isAvailable())
        co_return;
    // The window can close during the run, so this is checked before any member is used again.
    QPointer<WindowAutoUpdate> self(this);
    m_running = true;
    const AutoUpdateRun::Report report = co_await m_run.run({});
    if (!self)
        co_return;
    m_running = false;
    const bool changedSomething =
        std::any_of(report.apps.begin(), report.apps.end(), [](const AutoUpdateRun::AppResult& app) {
            // Failures count too, so a run that only failed still shows its summary; one with
            // neither outcome stays silent.
            return app.outcome == AutoUpdateRun::Outcome::updated || app.outcome == AutoUpdateRun::Outcome::failed;
        });
    if (!changedSomething)
        co_return;
    m_toast.show(report.summary(), toastLifetime);
    Q_EMIT recentUpdatesChanged();
}
