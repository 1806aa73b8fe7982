/*
 * Runs one revert at a time: revert stores the app's name, which doubles as the busy flag, and the
 * coroutine clears it once the pool thread has answered.
 */
#include "AppRevertAction.h"

#include "install/KeptVersions.h"
#include "notifications/ToastCenter.h"

#include <QCoro/QCoroFuture>
#include <QPointer>
#include <QtConcurrent/QtConcurrentRun>

namespace {
constexpr auto toastLifetime = std::chrono::seconds(4);
} // namespace

AppRevertAction::AppRevertAction(ToastCenter* toast, QObject* parent)
    : QObject(parent)
    , m_toast(toast) {}

void AppRevertAction::revert(const QString& appName) {
    if (busy() || appName.isEmpty())
        return;
    m_appName = appName;
    Q_EMIT changed();
    run(appName);
}

// Works on its own copy of the name, since m_appName is cleared before the coroutine ends.
QCoro::Task<> AppRevertAction::run(QString appName) {
    QPointer<AppRevertAction> self(this);
    // The kept copy's files are read again to check them: off the main thread.
    QFuture<Result<KeptVersions::Reverted, KeptVersions::RevertError>> reverting =
        QtConcurrent::run(&KeptVersions::revert, appName);
    const Result<KeptVersions::Reverted, KeptVersions::RevertError> reverted = co_await reverting;
    // The object may have gone during the wait, so this check comes before any member is used.
    if (!self)
        co_return;
    const QString message = reverted ? reverted.value().message() : reverted.error().message();
    // Cleared before finished is emitted, so a handler may start the next revert; while the name
    // is set, revert returns early.
    m_appName.clear();
    Q_EMIT changed();
    if (m_toast)
        m_toast->show(message, toastLifetime);
    Q_EMIT finished(reverted.ok(), message);
}
