#pragma once

#include "AccountTexts.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <chrono>

class AuthSession;
class Clock;
class NotificationListModel;
class UrlOpener;

// What the chips and the account entry show and do: one object over the session and the
// notification rows, so that the views only bind.
class AccountPresenter : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the main shell")
    Q_PROPERTY(Phase phase READ phase NOTIFY changed)
    Q_PROPERTY(bool isMember READ isMember NOTIFY changed)
    // The chip's look: a payment that needs attention, or nothing known yet.
    Q_PROPERTY(bool needsAttention READ needsAttention NOTIFY changed)
    Q_PROPERTY(QString membershipTitle READ membershipTitle NOTIFY changed)
    Q_PROPERTY(QString membershipSubtitle READ membershipSubtitle NOTIFY changed)
    Q_PROPERTY(QString membershipHelp READ membershipHelp NOTIFY changed)
    Q_PROPERTY(QString displayName READ displayName NOTIFY changed)
    Q_PROPERTY(QString initials READ initials NOTIFY changed)
    Q_PROPERTY(QString email READ email NOTIFY changed)
    Q_PROPERTY(QString secondaryName READ secondaryName NOTIFY changed)
    Q_PROPERTY(QString membershipLine READ membershipLine NOTIFY changed)
    Q_PROPERTY(QString errorMessage READ errorMessage NOTIFY changed)
    Q_PROPERTY(QString authorizeURLHint READ authorizeURLHint NOTIFY changed)
    Q_PROPERTY(QString signInPrompt READ signInPrompt CONSTANT)
    Q_PROPERTY(bool hasUnread READ hasUnread NOTIFY unreadChanged)
    Q_PROPERTY(QString badgeText READ badgeText NOTIFY unreadChanged)
    Q_PROPERTY(QString bellHelp READ bellHelp NOTIFY unreadChanged)

public:
    // Capitalised for QML, which reads enumeration keys only when they start with a capital.
    enum class Phase { Loading, SignedOut, Authenticating, SignedIn };
    Q_ENUM(Phase)

    // How often opening the popover or the notifications panel reads the membership again, at most.
    static constexpr std::chrono::seconds readAgainInterval = std::chrono::minutes(1);

    AccountPresenter(AuthSession& session, NotificationListModel& notifications, UrlOpener& browser, Clock& clock,
                     QObject* parent = nullptr);

    Phase phase() const;
    bool isMember() const;
    bool needsAttention() const;
    bool undecided() const;
    AccountTexts::Chip chip() const;
    QString membershipTitle() const;
    QString membershipSubtitle() const;
    QString membershipHelp() const;
    QString displayName() const;
    QString initials() const;
    QString email() const;
    QString secondaryName() const;
    QString membershipLine() const;
    QString errorMessage() const;
    QString authorizeURLHint() const;
    QString signInPrompt() const;
    bool hasUnread() const;
    QString badgeText() const;
    QString bellHelp() const;

    // The membership chip: sign in when signed out, billing for a member, pricing otherwise.
    Q_INVOKABLE void membershipTapped();
    // The popover or the notifications panel opens: the membership is read again, at most once a
    // minute.
    Q_INVOKABLE void readAgainSoon();
    Q_INVOKABLE void signIn();
    Q_INVOKABLE void cancelSignIn();
    Q_INVOKABLE void signOut();
    // Opens the service's page at `path` in the browser; failures are not reported.
    void openPage(const QString& path);

Q_SIGNALS:
    void changed();
    void unreadChanged();

private:
    AuthSession& m_session;
    NotificationListModel& m_notifications;
    UrlOpener& m_browser;
    Clock& m_clock;
    std::optional<QDateTime> m_lastAsked;
};
