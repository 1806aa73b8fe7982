/*
 * Tables of expected texts for the AccountTexts functions: the membership chip, initials, display
 * name, avatar and notification bell. Each _data() function fills rows, and the test function of
 * the same name fetches a row's inputs, calls AccountTexts and compares the results with the
 * remaining columns by name. The inputs are built in memory by signedIn(), items() and a local
 * profile helper, and the one time-dependent test passes in a fixed time, so no session, network
 * or system clock is involved.
 */
#include "gui/account/AccountTexts.h"

#include <QTest>

// Declares the two types as meta types, the form in which addColumn() and QFETCH carry a column's
// values.
Q_DECLARE_METATYPE(AuthSession::Phase)
Q_DECLARE_METATYPE(std::optional<QString>)

// The chips' and the account entry's words for each state of the session.
class TestAccountTexts : public QObject {
    Q_OBJECT

    using Kind = AuthSession::PhaseKind;

    // Sets the membership flag but no status, so the rows built with it rest on the flag alone;
    // rows that need a status use the profile helper in chipShowsTheMembership_data().
    static AuthSession::Phase signedIn(bool member, const QString& name = u"Ada Lovelace"_qs,
                                       const QString& email = u"ada@example.com"_qs) {
        MeResponse profile;
        profile.name = name;
        profile.email = email;
        profile.membershipActive = member;
        return AuthSession::Phase::signedIn(profile);
    }

    // The unlocked items come first: items(3, 2) gives app-0 to app-2 unlocked and app-3 and app-4
    // locked. The locked ones are there so that counting the whole list would give 5 instead of 3
    // and fail.
    static QList<EntitlementCatalogItem> items(int unlocked, int locked) {
        QList<EntitlementCatalogItem> list;
        for (int i = 0; i < unlocked + locked; ++i) {
            EntitlementCatalogItem item;
            item.slug = u"app-%1"_qs.arg(i);
            item.unlocked = i < unlocked;
            list.append(item);
        }
        return list;
    }

private Q_SLOTS:
    void membershipChip_data() {
        QTest::addColumn<AuthSession::Phase>("phase");
        QTest::addColumn<std::optional<QString>>("summary");
        QTest::addColumn<int>("unlocked");
        QTest::addColumn<QString>("title");
        QTest::addColumn<std::optional<QString>>("subtitle");
        QTest::addColumn<QString>("help");

        // Serves both as a missing summary and as the expectation that no subtitle is shown.
        const std::optional<QString> none;
        const std::optional<QString> free = u"Free · then billed"_qs;
        // Among the non-members, this phase alone gets the help that asks for a sign-in; the
        // others are pointed to the pricing.
        QTest::newRow("signed out") << AuthSession::Phase::of(Kind::signedOut) << none << 0 << u"7-day trial"_qs << free
                                    << u"Sign in to start your free trial"_qs;
        QTest::newRow("loading") << AuthSession::Phase::of(Kind::loading) << none << 0 << u"7-day trial"_qs << free
                                 << u"View pricing and start your free trial"_qs;
        QTest::newRow("authenticating") << AuthSession::Phase::of(Kind::authenticating) << none << 0
                                        << u"7-day trial"_qs << free << u"View pricing and start your free trial"_qs;
        // Both a summary and three unlocked items are given, yet the subtitle stays the offer:
        // without a membership neither of them is used.
        QTest::newRow("signed in, no membership")
            << signedIn(false) << std::optional<QString>(u"Membership inactive · 0 apps unlocked"_qs) << 3
            << u"7-day trial"_qs << free << u"View pricing and start your free trial"_qs;
        // The subtitle is the part of the summary after the dot. The count is 0 here, so "12 apps
        // unlocked" can come from the summary alone.
        QTest::newRow("member with summary")
            << signedIn(true) << std::optional<QString>(u"Membership active · 12 apps unlocked"_qs) << 0
            << u"Membership active"_qs << std::optional<QString>(u"12 apps unlocked"_qs)
            << u"Manage membership in Billing"_qs;
        // A summary that lacks the dot gives no subtitle, and the four unlocked items do not stand
        // in for it: the count is used when there is no summary at all, as in the next row.
        QTest::newRow("member, summary without dot")
            << signedIn(true) << std::optional<QString>(u"Membership active"_qs) << 4 << u"Membership active"_qs << none
            << u"Manage membership in Billing"_qs;
        QTest::newRow("member, unlocked count")
            << signedIn(true) << none << 3 << u"Membership active"_qs << std::optional<QString>(u"3 apps unlocked"_qs)
            << u"Manage membership in Billing"_qs;
        // A count of zero leaves the subtitle out rather than saying "0 apps unlocked".
        QTest::newRow("member, nothing unlocked")
            << signedIn(true) << none << 0 << u"Membership active"_qs << none << u"Manage membership in Billing"_qs;
    }

    void membershipChip() {
        QFETCH(AuthSession::Phase, phase);
        QFETCH(std::optional<QString>, summary);
        QFETCH(int, unlocked);
        // Title and subtitle depend on membership alone, but the help takes the whole phase, since
        // signed out and loading are both non-members with different help.
        const bool member = AccountTexts::isMember(phase);
        QTEST(AccountTexts::membershipTitle(member), "title");
        QTEST(AccountTexts::membershipSubtitle(member, summary, items(unlocked, 2)), "subtitle");
        QTEST(AccountTexts::membershipHelp(phase), "help");
    }

    // The chip as the membership is: a payment issue, a trial's days, nothing said while unknown.
    void chipShowsTheMembership_data() {
        QTest::addColumn<AuthSession::Phase>("phase");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("subtitle");
        // Look and action travel as int, so a mismatch is reported as two numbers and the
        // enumerations need no meta type of their own.
        QTest::addColumn<int>("look");
        QTest::addColumn<int>("action");
        using Chip = AccountTexts::Chip;
        // Flag and status are set independently, as a payment issue comes with a membership that
        // is still active.
        const auto profile = [](bool member, const char* status, const std::optional<QString>& end) {
            MeResponse me;
            me.name = u"Ada"_qs;
            me.email = u"ada@example.com"_qs;
            me.membershipActive = member;
            me.status = QString::fromLatin1(status);
            me.currentPeriodEnd = end;
            return AuthSession::Phase::signedIn(me);
        };
        // Two and a half days from the fixed now below.
        const std::optional<QString> inTwoAndAHalfDays = u"2030-05-12T22:00:00Z"_qs;
        // The status outranks the active flag: a member whose payment is overdue sees the issue,
        // not "Membership active" or the app count.
        QTest::newRow("past due") << profile(true, "past_due", std::nullopt) << u"Payment issue"_qs
                                  << u"Update billing"_qs << int(Chip::Look::attention) << int(Chip::Action::billing);
        // From 10:00 on the 10th to 22:00 on the 12th is 60 hours, or 2.5 days; the chip rounds
        // down to 2.
        QTest::newRow("trial ending") << profile(true, "trialing", inTwoAndAHalfDays) << u"Trial"_qs
                                      << u"2 days left"_qs << int(Chip::Look::member) << int(Chip::Action::billing);
        // Ten hours remain, less than one whole day, which reads "Ends today" rather than "0 days
        // left".
        QTest::newRow("trial's last day") << profile(true, "trialing", u"2030-05-10T20:00:00Z"_qs) << u"Trial"_qs
                                          << u"Ends today"_qs << int(Chip::Look::member) << int(Chip::Action::billing);
        // With no end date there are no days to count, so the chip falls back to the words of an
        // active membership.
        QTest::newRow("trial without an end")
            << profile(true, "trialing", std::nullopt) << u"Membership active"_qs << u"3 apps unlocked"_qs
            << int(Chip::Look::member) << int(Chip::Action::billing);
        QTest::newRow("active") << profile(true, "active", std::nullopt) << u"Membership active"_qs
                                << u"3 apps unlocked"_qs << int(Chip::Look::member) << int(Chip::Action::billing);
        // Differs from the signed-out row in its action alone: someone already signed in is led to
        // the pricing, not to the sign-in.
        QTest::newRow("not a member") << profile(false, "inactive", std::nullopt) << u"7-day trial"_qs
                                      << u"Free · then billed"_qs << int(Chip::Look::offer)
                                      << int(Chip::Action::pricing);
        QTest::newRow("signed out") << AuthSession::Phase::of(Kind::signedOut) << u"7-day trial"_qs
                                    << u"Free · then billed"_qs << int(Chip::Look::offer) << int(Chip::Action::signIn);
        // A stored sign-in being read offers nothing it may have to take back.
        QTest::newRow("loading") << AuthSession::Phase::of(Kind::loading) << u"Checking membership…"_qs << QString()
                                 << int(Chip::Look::undecided) << int(Chip::Action::nothing);
    }

    void chipShowsTheMembership() {
        QFETCH(AuthSession::Phase, phase);
        // Passed in instead of being read from the system, so the days left in the rows above stay
        // the same whenever the test runs.
        const QDateTime now(QDate(2030, 5, 10), QTime(10, 0), Qt::UTC);
        // No summary is given, so "3 apps unlocked" is counted from the items.
        const AccountTexts::Chip chip = AccountTexts::chip(phase, std::nullopt, items(3, 2), now);
        QTEST(chip.title, "title");
        // A missing subtitle and an empty one compare as equal here, so the loading row accepts
        // either.
        QTEST(chip.subtitle.value_or(QString()), "subtitle");
        QTEST(int(chip.look), "look");
        QTEST(int(chip.action), "action");
        // The wording is not fixed here, just that each state has some help.
        QVERIFY(!chip.help.isEmpty());
    }

    void initials_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("email");
        QTest::addColumn<QString>("initials");
        QTest::newRow("two words") << u"ada lovelace"_qs << u"a@b.c"_qs << u"AL"_qs;
        // A hyphen separates words as a space does: jean, luc and picard give J and L, and the
        // third word is ignored.
        QTest::newRow("hyphen-joined then a third word") << u"jean-luc picard"_qs << u""_qs << u"JL"_qs;
        // A single word gives its first two letters, or one if it has no more.
        QTest::newRow("one word") << u"grace"_qs << u""_qs << u"GR"_qs;
        QTest::newRow("one letter") << u"x"_qs << u""_qs << u"X"_qs;
        QTest::newRow("extra whitespace") << u"  ada \t  byron "_qs << u""_qs << u"AB"_qs;
        QTest::newRow("empty name: e-mail local part") << u""_qs << u"kay@example.com"_qs << u"KA"_qs;
        // A name made of separators contains no word and counts as empty, so the e-mail is used.
        QTest::newRow("only separators: e-mail") << u" - "_qs << u"zed@example.com"_qs << u"ZE"_qs;
        // Without an @ the whole text is taken as the local part; with the @ in first place, as in
        // the next row, that part is empty and the result is "?".
        QTest::newRow("e-mail without @") << u""_qs << u"someone"_qs << u"SO"_qs;
        QTest::newRow("e-mail starting with @") << u""_qs << u"@example.com"_qs << u"?"_qs;
        QTest::newRow("nothing at all") << u""_qs << u""_qs << u"?"_qs;
    }

    void initials() {
        QFETCH(QString, name);
        QFETCH(QString, email);
        QTEST(AccountTexts::makeInitials(name, email), "initials");
    }

    void displayNameAndAvatar_data() {
        QTest::addColumn<AuthSession::Phase>("phase");
        QTest::addColumn<QString>("displayName");
        QTest::addColumn<QString>("avatar");
        QTest::newRow("loading") << AuthSession::Phase::of(Kind::loading) << u"Loading…"_qs << u"?"_qs;
        QTest::newRow("signed out") << AuthSession::Phase::of(Kind::signedOut) << u"Sign in"_qs << u"?"_qs;
        QTest::newRow("signing in") << AuthSession::Phase::of(Kind::authenticating) << u"Signing in…"_qs << u"?"_qs;
        QTest::newRow("name") << signedIn(true) << u"Ada Lovelace"_qs << u"AL"_qs;
        // A name that merely repeats the e-mail is treated as no name, so both texts come from the
        // local part, as in the next row.
        QTest::newRow("name equals e-mail") << signedIn(true, u"ada@example.com"_qs) << u"ada"_qs << u"AD"_qs;
        QTest::newRow("no name") << signedIn(true, u""_qs) << u"ada"_qs << u"AD"_qs;
        // Neither a name nor a local part is left, which leads to the last fallbacks, "Account"
        // and "?".
        QTest::newRow("nothing") << signedIn(true, u""_qs, u"@x"_qs) << u"Account"_qs << u"?"_qs;
    }

    void displayNameAndAvatar() {
        QFETCH(AuthSession::Phase, phase);
        QTEST(AccountTexts::displayName(phase), "displayName");
        QTEST(AccountTexts::avatarText(phase), "avatar");
    }

    void bell_data() {
        QTest::addColumn<int>("unread");
        QTest::addColumn<QString>("badge");
        QTest::addColumn<QString>("help");
        QTest::newRow("none") << 0 << u""_qs << u"Notifications"_qs;
        QTest::newRow("one") << 1 << u"1"_qs << u"1 unread notification"_qs;
        QTest::newRow("nine") << 9 << u"9"_qs << u"9 unread notifications"_qs;
        // Nine is the highest number the badge shows; from ten on it reads "9+", while the help
        // keeps the exact count.
        QTest::newRow("ten") << 10 << u"9+"_qs << u"10 unread notifications"_qs;
        QTest::newRow("twelve") << 12 << u"9+"_qs << u"12 unread notifications"_qs;
    }

    void bell() {
        QFETCH(int, unread);
        QTEST(AccountTexts::badgeText(unread), "badge");
        QTEST(AccountTexts::bellHelp(unread), "help");
    }
};

// The texts need no window system, so a plain QCoreApplication is enough.
QTEST_GUILESS_MAIN(TestAccountTexts)
#include "tst_accounttexts.moc"
