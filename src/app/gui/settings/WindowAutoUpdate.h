#pragma once

#include "autoupdate/AutoUpdateRun.h"

#include <QCoro/QCoroTask>
#include <QObject>

#include <chrono>
#include <memory>

class ClockTimer;
class ToastCenter;
class UserUnitManager;

// Where no user manager starts the update runs, the window runs them while it is open: the same
// run over the window's own session, shelf and installations (so the buttons show their progress),
// looked at every half hour; the policy keeps runs 6 hours apart, and the run's lock keeps the
// window from running one beside a run of another process. What it did is told in a toast.
class WindowAutoUpdate : public QObject {
    Q_OBJECT

public:
    WindowAutoUpdate(AuthSession& session, CatalogStore& catalog, AppInstallJobs& jobs, ToastCenter& toast,
                     Clock& clock, UserUnitManager& units, QObject* parent = nullptr);
    ~WindowAutoUpdate() override;

    // Once the window's start-up has read the account: the first look comes a few minutes later.
    void start();

    static constexpr std::chrono::minutes firstLook{3};
    static constexpr std::chrono::minutes interval{30};

Q_SIGNALS:
    // A run installed something: the recent updates changed.
    void recentUpdatesChanged();

private:
    QCoro::Task<> look();

    AutoUpdateRun m_run;
    ToastCenter& m_toast;
    UserUnitManager& m_units;
    std::unique_ptr<ClockTimer> m_timer;
    bool m_running = false;
};
