#pragma once

#include "AppInstallJob.h"

#include <QObject>

#include <optional>

// A job's outcome, read as it ends. It lives as long as the one who waits for it; the job itself
// goes right after it has ended, and an await on the job's own signal would never resume.
class AppInstallJobEnd : public QObject {
    Q_OBJECT

public:
    explicit AppInstallJobEnd(AppInstallJob* job)
        : state(job->state())
        , failure(job->failure())
        , installedPath(job->installedPath()) {
        connect(job, &AppInstallJob::finished, this, [this, job] {
            state = job->state();
            failure = job->failure();
            installedPath = job->installedPath();
            Q_EMIT ended();
        });
    }

    AppInstallJob::State state;
    std::optional<AppInstallJob::Failure> failure;
    QString installedPath;

Q_SIGNALS:
    void ended();
};
