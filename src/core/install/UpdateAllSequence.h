#pragma once

#include <QCoro/QCoroTask>
#include <QList>
#include <QObject>
#include <QString>

#include <functional>
#include <optional>

class AppInstallCancellation;

// "Update All": the apps with an update, installed one after another (never two at once), each
// with its own installation and progress, then one summary line. The caller installs each app in
// its own way (the install button's or the command line's run); the window's rows follow the
// signals. Main thread.
class UpdateAllSequence : public QObject {
    Q_OBJECT

public:
    struct App {
        QString slug;
        QString name;
    };
    struct Outcome {
        App app;
        std::optional<QString> failure; // the message; nothing when it was updated
    };
    // Installs one app; its failure message, nothing on success.
    using InstallOne = std::function<QCoro::Task<std::optional<QString>>(App app)>;

    using QObject::QObject;

    // Runs `install` for each app in order. Once `cancellation` is cancelled no further app starts;
    // the app under way ends as its installation does. Returns the outcome of each app that ran.
    QCoro::Task<QList<Outcome>> run(QList<App> apps, InstallOne install,
                                    AppInstallCancellation* cancellation = nullptr);

    bool isRunning() const { return m_running; }

    // "Updated 2 apps." or, when some failed, "Updated 1 of 3 apps. Not updated: Timebox, Key Ring."
    static QString summary(const QList<Outcome>& outcomes);
    // When no installed app has an update: "Installed shelf apps are up to date."
    static QString upToDate();
    // Whether the window offers "Update All": two or more pending updates.
    static bool isOffered(qsizetype pendingUpdates) { return pendingUpdates >= 2; }

Q_SIGNALS:
    void runningChanged();
    void appStarted(const QString& slug);
    void appFinished(const QString& slug, const QString& failure); // empty failure: updated

private:
    bool m_running = false;
};
