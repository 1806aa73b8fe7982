#pragma once

#include "InstallButtonDecision.h"
#include "InstallEnvironment.h"

#include <QCoro/QCoroTask>

#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <optional>

class AppInstallJob;

// One install button's state and actions: what it says, what a click does, the progress of its
// installation and its short status line with its kind. The view binds to it and decides how each
// state looks.
class InstallButtonBackend : public QObject {
    Q_OBJECT
    QML_ELEMENT
    // The window's installations; the button does nothing without them.
    Q_PROPERTY(InstallEnvironment* environment READ environment WRITE setEnvironment NOTIFY inputsChanged)
    Q_PROPERTY(QString slug READ slug WRITE setSlug NOTIFY inputsChanged)
    Q_PROPERTY(QString appName READ appName WRITE setAppName NOTIFY inputsChanged)
    Q_PROPERTY(Appearance appearance READ appearance WRITE setAppearance NOTIFY inputsChanged)
    Q_PROPERTY(bool compact READ compact WRITE setCompact NOTIFY inputsChanged)

    Q_PROPERTY(QString title READ title NOTIFY lookChanged)
    Q_PROPERTY(QString symbol READ symbol NOTIFY lookChanged)
    Q_PROPERTY(bool disabled READ disabled NOTIFY lookChanged)
    Q_PROPERTY(bool comingSoon READ comingSoon NOTIFY lookChanged)
    // The membership does not include the app: the button says "Join" with a lock.
    Q_PROPERTY(bool locked READ locked NOTIFY lookChanged)
    // The installed copy is older than the shelf's.
    Q_PROPERTY(bool needsUpdate READ needsUpdate NOTIFY lookChanged)
    Q_PROPERTY(bool busy READ busy NOTIFY lookChanged)
    Q_PROPERTY(bool installed READ installed NOTIFY lookChanged)
    Q_PROPERTY(QString accessibleName READ accessibleName NOTIFY lookChanged)
    // What a screen reader calls the control that cancels a running installation, and its progress.
    Q_PROPERTY(QString cancelName READ cancelName NOTIFY lookChanged)
    Q_PROPERTY(QString progressName READ progressName NOTIFY lookChanged)

    Q_PROPERTY(QString status READ status NOTIFY statusChanged)
    Q_PROPERTY(StatusKind statusKind READ statusKind NOTIFY statusChanged)
    // The installation's share done, 0–1; progressKnown false for an indeterminate bar.
    Q_PROPERTY(double progress READ progress NOTIFY progressChanged)
    Q_PROPERTY(bool progressKnown READ progressKnown NOTIFY progressChanged)

public:
    // Capitalised for QML, which reads enumeration keys only when they start with a capital.
    // The shelf's light capsule, or the update rows' filled one with its progress and status line.
    enum class Appearance { Shelf, Filled };
    Q_ENUM(Appearance)
    // What the status line says.
    enum class StatusKind {
        None,
        Progress,  // the running installation's phase
        Hint,      // what to do next ("Finish sign-in in the browser, …")
        Done,      // an outcome that clears itself after a few seconds ("Updated", "Opened")
        Failed,    // a failure that only needs reading ("Not enough disk space …")
        Attention, // what keeps the app from the person, or what they have to do: coming soon, no
                   // membership, sign in again, a broken installation
    };
    Q_ENUM(StatusKind)

    // QML makes it without an environment and sets the window's.
    explicit InstallButtonBackend(QObject* parent = nullptr);
    explicit InstallButtonBackend(InstallEnvironment& environment, QObject* parent = nullptr);

    InstallEnvironment* environment() const { return m_environment; }
    void setEnvironment(InstallEnvironment* environment);

    const QString& slug() const { return m_slug; }
    void setSlug(const QString& slug);
    // The name given, else the catalog's name of the app.
    QString appName() const;
    void setAppName(const QString& name);
    Appearance appearance() const { return m_appearance; }
    void setAppearance(Appearance appearance);
    bool compact() const { return m_compact; }
    void setCompact(bool compact);

    InstallButtonDecision::Inputs inputs() const;
    InstallButtonDecision::Look look() const { return InstallButtonDecision::look(inputs()); }
    QString title() const { return look().title; }
    QString symbol() const { return look().symbol; }
    bool disabled() const { return look().disabled; }
    bool comingSoon() const { return look().comingSoon; }
    bool locked() const { return look().locked; }
    bool needsUpdate() const { return inputs().needsUpdate; }
    bool busy() const { return m_job != nullptr; }
    bool installed() const { return m_installed; }
    // The title and the app's name, as a screen reader says the button; a locked app says so.
    QString accessibleName() const;
    QString cancelName() const;
    QString progressName() const;

    const QString& status() const { return m_status; }
    StatusKind statusKind() const { return m_statusKind; }
    double progress() const { return m_progress.value_or(0.0); }
    bool progressKnown() const { return m_progress.has_value(); }

    // The click. While busy, a shelf button cancels its installation; a filled one does nothing.
    Q_INVOKABLE void click();
    // Stops this button's installation.
    Q_INVOKABLE void cancel();

Q_SIGNALS:
    void inputsChanged();
    void lookChanged();
    void statusChanged();
    void progressChanged();

private:
    void connectEnvironment();
    void refresh();
    void attach(AppInstallJob* job);
    void jobProgressed();
    void jobFinished();
    void open();
    void startInstall();
    QCoro::Task<> membershipRefused();
    void showMembershipRequired();
    void setStatus(const QString& status, StatusKind kind);
    void setFailed(bool failed);
    void clearStatus() { setStatus({}, StatusKind::None); }
    void setProgress(std::optional<double> progress);
    void clearStatusLater();

    QPointer<InstallEnvironment> m_environment;
    QString m_slug;
    QString m_appName;
    Appearance m_appearance = Appearance::Shelf;
    bool m_compact = false;
    bool m_installed = false;
    bool m_failed = false;
    QString m_status;
    StatusKind m_statusKind = StatusKind::None;
    std::optional<double> m_progress;
    QPointer<AppInstallJob> m_job;
};
