#pragma once

#include <QCoro/QCoroTask>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

class ToastCenter;

// "Revert to <version>" of an installed app's page: the kept earlier version checked and swapped in
// off the main thread, the outcome a toast. No question first: a revert keeps the version it
// replaces, so reverting again undoes it. One per window; pages reach it through the window's
// context.
class AppRevertAction : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the composition root")
    Q_PROPERTY(bool busy READ busy NOTIFY changed)
    Q_PROPERTY(QString appName READ appName NOTIFY changed)

public:
    // Without `toast`, the outcome is only signalled.
    explicit AppRevertAction(ToastCenter* toast, QObject* parent = nullptr);

    bool busy() const { return !m_appName.isEmpty(); }
    // The app being reverted; empty while idle.
    const QString& appName() const { return m_appName; }

    // Reverts `appName`; ignored while a revert runs.
    Q_INVOKABLE void revert(const QString& appName);

Q_SIGNALS:
    void changed();
    // The revert ended, with what the toast said; `reverted` when the install folder changed.
    void finished(bool reverted, const QString& message);

private:
    QCoro::Task<> run(QString appName);

    ToastCenter* m_toast;
    QString m_appName;
};
