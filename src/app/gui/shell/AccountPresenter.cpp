/*
 * Turns the session's phase, profile and entitlements and the unread count into the texts and
 * flags the account views show. Nothing is cached: getters work from the session and the list on
 * each call, and changed or unreadChanged tells QML to read them again. Taps go the other way, to
 * the session's sign-in and sign-out or to a page in the browser.
 */
#include "AccountPresenter.h"

#include "AccountTexts.h"
#include "NotificationListModel.h"
#include "auth/AuthSession.h"
#include "auth/OAuthConfig.h"
#include "platform/UrlOpener.h"

AccountPresenter::AccountPresenter(AuthSession& session, NotificationListModel& notifications, UrlOpener& browser,
                                   QObject* parent)
    : QObject(parent)
    , m_session(session)
    , m_notifications(notifications)
    , m_browser(browser) {
    // Five session signals end in the single changed signal, so a getter that reads other session
    // state needs its signal added here or its text goes stale.
    for (const auto signal :
         {&AuthSession::phaseChanged, &AuthSession::errorMessageChanged, &AuthSession::entitlementsSummaryChanged,
          &AuthSession::entitlementsCatalogChanged, &AuthSession::authorizeURLHintChanged})
        connect(&m_session, signal, this, &AccountPresenter::changed);
    connect(&m_notifications, &NotificationListModel::unreadCountChanged, this, &AccountPresenter::unreadChanged);
}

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
    // The switch has no default, and reaching this line is undefined behaviour: a new session
    // phase needs its own case above.
    Q_UNREACHABLE();
}

bool AccountPresenter::isMember() const {
    return AccountTexts::isMember(m_session.phase());
}

QString AccountPresenter::membershipTitle() const {
    return AccountTexts::membershipTitle(isMember());
}

QString AccountPresenter::membershipSubtitle() const {
    return AccountTexts::membershipSubtitle(isMember(), m_session.entitlementsSummary(),
                                            m_session.entitlementsCatalog())
        .value_or(QString());
}

QString AccountPresenter::membershipHelp() const {
    return AccountTexts::membershipHelp(m_session.phase());
}

QString AccountPresenter::displayName() const {
    return AccountTexts::displayName(m_session.phase());
}

QString AccountPresenter::initials() const {
    return AccountTexts::avatarText(m_session.phase());
}

QString AccountPresenter::email() const {
    // Without a profile the email is empty, so callers need no check of the phase.
    const auto& profile = m_session.phase().profile;
    return profile ? profile->email : QString();
}

QString AccountPresenter::secondaryName() const {
    const auto& profile = m_session.phase().profile;
    if (!profile || profile->name.isEmpty() || profile->name == profile->email)
        return {};
    return profile->name;
}

QString AccountPresenter::membershipLine() const {
    // The service's summary comes first, whatever isMember says; the general member title only
    // fills in while there is none, and a non-member without a summary gets an empty line.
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

void AccountPresenter::membershipTapped() {
    // Only the signed-out phase starts a sign-in. In the others, loading and authenticating
    // included, a page opens: billing for a member, pricing for everyone else.
    if (m_session.phase().is(AuthSession::PhaseKind::signedOut))
        m_session.signIn();
    else
        openPage(isMember() ? QStringLiteral("account/billing") : QStringLiteral("pricing"));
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
    // The path is relative, as "pricing"; OAuthConfig makes the full address from it.
    m_browser.openUrl(OAuthConfig::endpoint(path));
}
