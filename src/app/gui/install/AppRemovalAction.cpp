/*
 * Runs a removal as a small state machine: ask opens the first question, confirm starts a
 * coroutine that has the files handled on a pool thread, and the result either ends the removal or
 * opens the second question. The stage decides which texts the getters return and which calls are
 * accepted, so whatever a text needs is stored before the stage changes.
 */
#include "AppRemovalAction.h"

#include "install/AppRemoval.h"
#include "install/KeptVersions.h"
#include "notifications/ToastCenter.h"

#include <QCoreApplication>
#include <QCoro/QCoroFuture>
#include <QPointer>
#include <QtConcurrent/QtConcurrentRun>

namespace {
constexpr auto toastLifetime = std::chrono::seconds(4);
} // namespace

AppRemovalAction::AppRemovalAction(ToastCenter* toast, QObject* parent)
    : QObject(parent)
    , m_toast(toast) {}

QString AppRemovalAction::title() const {
    if (m_stage == Stage::ConfirmDelete)
        return QCoreApplication::translate("AppRemovalAction", "Delete %1 permanently?").arg(m_appName);
    return QCoreApplication::translate("AppRemovalAction", "Remove %1?").arg(m_appName);
}

QString AppRemovalAction::message() const {
    if (m_stage == Stage::ConfirmDelete)
        return m_trashProblem + u' ' + QCoreApplication::translate("AppRemovalAction", "This cannot be undone.");
    QString text =
        QCoreApplication::translate("AppRemovalAction", "It moves to the Trash, from where you can put it back.");
    // The kept version does not go to the Trash with it.
    if (!m_keptVersion.isEmpty())
        text += u' ' + QCoreApplication::translate("AppRemovalAction", "The kept version %1 is deleted for good.")
                           .arg(m_keptVersion);
    return text;
}

QString AppRemovalAction::confirmTitle() const {
    return m_stage == Stage::ConfirmDelete ? QCoreApplication::translate("AppRemovalAction", "Delete")
                                           : QCoreApplication::translate("AppRemovalAction", "Move to Trash");
}

void AppRemovalAction::ask(const QString& appName) {
    if (m_stage != Stage::Idle || appName.isEmpty())
        return;
    // The name and the kept version must be in place before setStage, whose signal makes bindings
    // read title and message again. An app without a kept version resets the field, so the last
    // app's version cannot show up here.
    m_appName = appName;
    const auto kept = KeptVersions::find(appName);
    m_keptVersion = kept ? kept->version : QString();
    setStage(Stage::ConfirmTrash);
}

void AppRemovalAction::confirm() {
    if (m_stage != Stage::ConfirmTrash && m_stage != Stage::ConfirmDelete)
        return;
    // Read before the next line overwrites the stage, which is the only record of which question
    // was answered.
    const bool permanently = m_stage == Stage::ConfirmDelete;
    setStage(Stage::Removing);
    remove(m_appName, permanently);
}

void AppRemovalAction::dismiss() {
    if (m_stage == Stage::ConfirmTrash || m_stage == Stage::ConfirmDelete)
        setStage(Stage::Idle);
}

// Takes the name by value because the coroutine goes on after confirm has returned.
QCoro::Task<> AppRemovalAction::remove(QString appName, bool permanently) {
    // The object may be destroyed while the worker runs. The pointer is then null, and nothing
    // after the wait may touch a member.
    QPointer<AppRemovalAction> self(this);
    // Moving to a trash on another file system copies: off the main thread.
    QFuture<Result<AppRemoval::Removed, AppRemoval::Error>> removing =
        QtConcurrent::run(permanently ? &AppRemoval::deletePermanently : &AppRemoval::moveToTrash, appName);
    const Result<AppRemoval::Removed, AppRemoval::Error> removed = co_await removing;
    if (!self)
        co_return;
    if (removed) {
        end(removed.value().message());
    } else if (!permanently && removed.error().kind() == AppRemoval::Error::Kind::trashFailed) {
        // Stored first, since message() puts this text in front of its warning as soon as the
        // stage is ConfirmDelete.
        m_trashProblem = removed.error().message();
        setStage(Stage::ConfirmDelete);
    } else {
        // A failed permanent deletion lands here whatever its kind, so the second question is
        // asked at most once per removal.
        end(removed.error().message());
    }
}

void AppRemovalAction::end(const QString& message) {
    // The stage is Idle before the toast and the signal, so a handler of finished can call ask
    // again at once.
    m_trashProblem.clear();
    setStage(Stage::Idle);
    if (m_toast)
        m_toast->show(message, toastLifetime);
    Q_EMIT finished(message);
}

void AppRemovalAction::setStage(Stage stage) {
    if (stage == m_stage)
        return;
    m_stage = stage;
    Q_EMIT changed();
}
