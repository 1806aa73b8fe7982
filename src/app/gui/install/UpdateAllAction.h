#pragma once

#include "install/UpdateAllSequence.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QtQml/qqmlregistration.h>

#include <optional>

class UpdatesListModel;
struct InstallEnvironment;

// The updates screen's "Update All": offered with two or more pending updates. It updates the apps
// one after another through the window's running installations, so that each row's button shows
// its own progress, and tells the outcome in a toast ("Updated 2 apps.").
class UpdateAllAction : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the main shell")
    Q_PROPERTY(bool offered READ offered NOTIFY changed)
    Q_PROPERTY(bool running READ running NOTIFY changed)

public:
    // Does nothing until it is given the window's installations.
    explicit UpdateAllAction(UpdatesListModel& updates, QObject* parent = nullptr);

    void setEnvironment(InstallEnvironment* environment) { m_environment = environment; }

    bool offered() const;
    bool running() const { return m_sequence.isRunning(); }

    // Updates every pending app, one at a time; does nothing while a run is under way.
    Q_INVOKABLE void start();

Q_SIGNALS:
    void changed();
    // The run ended; `summary` is what the toast said.
    void finished(const QString& summary);

private:
    InstallEnvironment* environment() const;
    QCoro::Task<> run(QList<UpdateAllSequence::App> apps);
    QCoro::Task<std::optional<QString>> updateOne(UpdateAllSequence::App app);

    UpdatesListModel& m_updates;
    InstallEnvironment* m_environment = nullptr;
    UpdateAllSequence m_sequence;
};
