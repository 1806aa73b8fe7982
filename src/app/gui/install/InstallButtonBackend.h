#pragma once

#include "InstallButtonDecision.h"
#include "InstallEnvironment.h"

#include <QCoro/QCoroTask>

#include <QColor>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <optional>

class AppInstallJob;

// One install button's state and actions: what it says, how it looks, what a click does, the
// progress of its installation and its short status line. The view binds to it and holds nothing
// else.
class InstallButtonBackend : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString slug READ slug WRITE setSlug NOTIFY inputsChanged)
    Q_PROPERTY(QString appName READ appName WRITE setAppName NOTIFY inputsChanged)
    Q_PROPERTY(QString appearance READ appearanceName WRITE setAppearanceName NOTIFY inputsChanged)
    Q_PROPERTY(bool compact READ compact WRITE setCompact NOTIFY inputsChanged)

    Q_PROPERTY(QString title READ title NOTIFY lookChanged)
    Q_PROPERTY(QString symbol READ symbol NOTIFY lookChanged)
    Q_PROPERTY(bool disabled READ disabled NOTIFY lookChanged)
    Q_PROPERTY(double opacity READ opacity NOTIFY lookChanged)
    Q_PROPERTY(QColor labelColor READ labelColor NOTIFY lookChanged)
    Q_PROPERTY(QColor background READ background NOTIFY lookChanged)
    Q_PROPERTY(int minimumWidth READ minimumWidth NOTIFY lookChanged)
    Q_PROPERTY(bool busy READ busy NOTIFY lookChanged)
    Q_PROPERTY(bool installed READ installed NOTIFY lookChanged)
    Q_PROPERTY(QString accessibleName READ accessibleName NOTIFY lookChanged)

    Q_PROPERTY(QString status READ status NOTIFY statusChanged)
    Q_PROPERTY(QColor statusColor READ statusColor NOTIFY statusChanged)
    // The installation's share done, 0–1; progressKnown false for an indeterminate bar.
    Q_PROPERTY(double progress READ progress NOTIFY progressChanged)
    Q_PROPERTY(bool progressKnown READ progressKnown NOTIFY progressChanged)

public:
    using Appearance = InstallButtonDecision::Appearance;

    // Works in InstallEnvironment::current() unless given another.
    explicit InstallButtonBackend(QObject* parent = nullptr);
    explicit InstallButtonBackend(InstallEnvironment& environment, QObject* parent = nullptr);

    const QString& slug() const { return m_slug; }
    void setSlug(const QString& slug);
    // The name given, else the catalog's name of the app.
    QString appName() const;
    void setAppName(const QString& name);
    Appearance appearance() const { return m_appearance; }
    void setAppearance(Appearance appearance);
    QString appearanceName() const;
    void setAppearanceName(const QString& name);
    bool compact() const { return m_compact; }
    void setCompact(bool compact);

    InstallButtonDecision::Inputs inputs() const;
    InstallButtonDecision::Look look() const { return InstallButtonDecision::look(inputs()); }
    QString title() const { return look().title; }
    QString symbol() const { return look().symbol; }
    bool disabled() const { return look().disabled; }
    double opacity() const { return look().opacity; }
    QColor labelColor() const;
    QColor background() const;
    int minimumWidth() const { return look().minimumWidth; }
    bool busy() const { return m_job != nullptr; }
    bool installed() const { return m_installed; }
    // The title and the app's name, as a screen reader says the button.
    QString accessibleName() const;

    const QString& status() const { return m_status; }
    QColor statusColor() const;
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
    void setStatus(const QString& status);
    void setProgress(std::optional<double> progress);
    void clearStatusLater();

    InstallEnvironment* m_environment;
    QString m_slug;
    QString m_appName;
    Appearance m_appearance = Appearance::shelf;
    bool m_compact = false;
    bool m_installed = false;
    QString m_status;
    std::optional<double> m_progress;
    QPointer<AppInstallJob> m_job;
};
