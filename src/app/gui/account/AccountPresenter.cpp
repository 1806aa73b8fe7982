/*
 * Turns the state of the session and the unread count into ready-made values for the views, and
 * passes the user's actions on to the session or the browser. Apart from the time of the last
 * refresh request it stores no state of its own: getters compute their answer from the session or
 * the notification rows when read. Session changes are announced through one signal and unread
 * changes through another, after which the bindings read again.
 */
#include "AccountPresenter.h"

#include "AccountTexts.h"
#include "auth/AuthSession.h"
#include "auth/OAuthConfig.h"
#include "gui/notifications/NotificationListModel.h"
#include "platform/Clock.h"
#include "platform/UrlOpener.h"

AccountPresenter::AccountPresenter(AuthSession& session, NotificationListModel& notifications, UrlOpener& browser,
                                   Clock& clock, QObject* parent)
    : QObject(parent)
    , m_session(session)
    , m_notifications(notifications)
    , m_browser(browser)
    , m_clock(clock) {
    // Any of these five signals makes every property notified by `changed` be read again, since
    // several of them, such as the chip, draw on more than one source.
    for (const auto signal :
         {&AuthSession::phaseChanged, &AuthSession::errorMessageChanged, &AuthSession::entitlementsSummaryChanged,
          &AuthSession::entitlementsCatalogChanged, &AuthSession::authorizeURLHintChanged})
        connect(&m_session, signal, this, &AccountPresenter::changed);
    connect(&m_notifications, &NotificationListModel::unreadCountChanged, this, &AccountPresenter::unreadChanged);
}

// The switch has no default, so a compiler that checks enumerations can point out a new session
// phase that lacks a case here.
AccountPresenter::Phase AccountPresenter::phase() const {
    switch (m_session.phaseKind()) {
    case AuthSession::PhaseKind::loading:
        return Phase::Loading;
    case AuthSession::PhaseKind::signedOut:
        return Phase::SignedOut;
    case AuthSession::PhaseKind::authenticating:
        return Phase::Authenticating;
    case AuthSession::PhaseKind::signedIn:
        return Phase::SignedIn;
    }
    Q_UNREACHABLE();
}

bool AccountPresenter::isMember() const {
    return AccountTexts::isMember(m_session.phase());
}

// Worked out afresh on each call with the current time. The passing of time alone emits no
// `changed`, so a bound view sees its effect only at the next session signal.
AccountTexts::Chip AccountPresenter::chip() const {
    return AccountTexts::chip(m_session.phase(), m_session.entitlementsSummary(), m_session.entitlementsCatalog(),
                              m_clock.now());
}

bool AccountPresenter::needsAttention() const {
    return chip().look == AccountTexts::Chip::Look::attention;
}

bool AccountPresenter::undecided() const {
    return chip().look == AccountTexts::Chip::Look::undecided;
}

QString AccountPresenter::membershipTitle() const {
    return chip().title;
}

QString AccountPresenter::membershipSubtitle() const {
    return chip().subtitle.value_or(QString());
}

QString AccountPresenter::membershipHelp() const {
    return chip().help;
}

QString AccountPresenter::displayName() const {
    return AccountTexts::displayName(m_session.phase());
}

QString AccountPresenter::initials() const {
    return AccountTexts::avatarText(m_session.phase());
}

QString AccountPresenter::email() const {
    const auto& profile = m_session.phase().profile;
    return profile ? profile->email : QString();
}

// Empty when there is no name or when it equals the email, so that a view showing both does not
// print the same text twice.
QString AccountPresenter::secondaryName() const {
    const auto& profile = m_session.phase().profile;
    if (!profile || profile->name.isEmpty() || profile->name == profile->email)
        return {};
    return profile->name;
}

// The first source that has something wins: the chip's title and subtitle if it names a state and
// has a subtitle, then the session's summary, then the plain member title. For a non-member with
// none of these the line is empty.
QString AccountPresenter::membershipLine() const {
    if (const AccountTexts::Chip shown = chip(); shown.namesState && shown.subtitle)
        return shown.title + QStringLiteral(" · ") + *shown.subtitle;
    if (m_session.entitlementsSummary())
        return *m_session.entitlementsSummary();
    return isMember() ? AccountTexts::membershipTitle(true) : QString();
}

QString AccountPresenter::errorMessage() const {
    return m_session.errorMessage().value_or(QString());
}

QString AccountPresenter::authorizeURLHint() const {
    return m_session.authorizeURLHint().value_or(QString());
}

QString AccountPresenter::signInPrompt() const {
    return AccountTexts::signInPrompt();
}

bool AccountPresenter::hasUnread() const {
    return m_notifications.unreadCount() > 0;
}

QString AccountPresenter::badgeText() const {
    return AccountTexts::badgeText(m_notifications.unreadCount());
}

QString AccountPresenter::bellHelp() const {
    return AccountTexts::bellHelp(m_notifications.unreadCount());
}

// The action comes from the same chip that the view shows, computed again at the tap, so it
// follows the session's state at that moment.
void AccountPresenter::membershipTapped() {
    using Action = AccountTexts::Chip::Action;
    switch (chip().action) {
    case Action::nothing:
        break;
    case Action::signIn:
        m_session.signIn();
        break;
    case Action::pricing:
        openPage(QStringLiteral("pricing"));
        break;
    case Action::billing:
        openPage(QStringLiteral("account/billing"));
        break;
    }
}

// Does nothing unless signed in. Two times can hold a request back: when the account was last
// read, by whoever asked, and when this presenter last asked.
void AccountPresenter::readAgainSoon() {
    if (!m_session.phase().is(AuthSession::PhaseKind::signedIn))
        return;
    const QDateTime now = m_clock.now();
    // With the interval of 60 seconds and now at 12:00:30, `recent` is 11:59:30: a read at
    // 11:59:50 blocks the request, one at exactly 11:59:30 does not.
    const QDateTime recent = now.addSecs(-readAgainInterval.count());
    const auto& readAt = m_session.accountReadAt();
    if ((readAt && *readAt > recent) || (m_lastAsked && *m_lastAsked > recent))
        return;
    // Noted before the request goes out, so one that is still running or has failed also counts
    // towards the interval.
    m_lastAsked = now;
    m_session.refreshAccount();
}

void AccountPresenter::signIn() {
    m_session.signIn();
}

void AccountPresenter::cancelSignIn() {
    m_session.cancelSignIn();
}

void AccountPresenter::signOut() {
    m_session.signOut();
}

void AccountPresenter::openPage(const QString& path) {
    m_browser.openUrl(OAuthConfig::endpoint(path));
}
