// The install gate and the words of a failed installation, which the window's button, the command
// line and the automatic update all use.
#include "install/AppInstallError.h"
#include "install/AppInstallJob.h"
#include "install/InstallFailureText.h"
#include "install/InstallGate.h"

#include <QTest>

// Data columns keep their values as QVariant, so types without built-in support are declared here,
// before addColumn and QFETCH use them.
Q_DECLARE_METATYPE(std::optional<EntitlementCatalogItem>)
Q_DECLARE_METATYPE(AppInstallJob::Failure)

namespace {
// Returns the optional and not the bare item, since the type streamed into a row has to be exactly
// the column's type.
std::optional<EntitlementCatalogItem> item(bool unlocked, bool comingSoon) {
    EntitlementCatalogItem entry;
    entry.slug = QStringLiteral("focus-flow");
    entry.name = QStringLiteral("Focus Flow");
    entry.unlocked = unlocked;
    entry.comingSoon = comingSoon;
    return entry;
}

// The expected sentences are written out in full instead of being taken from the code under test,
// so a change of wording has to be repeated here. The apostrophes are the curly ones.
const QString membership = QStringLiteral("Purchase a subscription to download apps.");
const QString signInAgain = QStringLiteral("Session expired. Sign in again.");
const QString comingSoon = QStringLiteral("This app is coming soon.");
const QString signInFailed = QStringLiteral("We couldn’t complete sign-in. Please try again.");
} // namespace

// Each test runs once for each row of the function with the same name and _data. Columns are found
// by their name as text, so a renamed column has to be changed in QFETCH and QTEST too, or the
// test fails when it runs.
class TestInstallWording : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Coming soon for everyone, then the sign-in, then the membership; no item lets the service decide.
    void gate_data() {
        QTest::addColumn<bool>("signedIn");
        QTest::addColumn<std::optional<EntitlementCatalogItem>>("item");
        // An int, because a row has to express an open gate as well as the cases of
        // InstallGate::Closed.
        QTest::addColumn<int>("closed"); // -1: open
        QTest::addColumn<QString>("sentence");
        QTest::addColumn<QString>("reason");
        using C = InstallGate::Closed;
        // A typed empty optional: a bare std::nullopt would have another type than the column and
        // be rejected.
        const std::optional<EntitlementCatalogItem> none;
        // The sentence stands alone with a capital and a dash; the reason is worded to follow the
        // app's name, so it begins in lower case.
        const QString soonSentence = QStringLiteral("Coming soon — not available to download yet");
        const QString soonReason = QStringLiteral("coming soon, not available to download yet");
        const QString signIn = QStringLiteral("Sign in to install apps.");
        QTest::newRow("signed in, no item") << true << none << -1 << QString() << QString();
        QTest::newRow("signed in, unlocked") << true << item(true, false) << -1 << QString() << QString();
        // Being signed in is not enough for a locked app, and here sentence and reason are
        // different texts.
        QTest::newRow("signed in, locked") << true << item(false, false) << int(C::locked) << membership
                                           << QStringLiteral("needs a membership to download");
        QTest::newRow("coming soon") << true << item(false, true) << int(C::comingSoon) << soonSentence << soonReason;
        // Unlocked does not open an app that is still to come, so comingSoon has to be looked at
        // before unlocked.
        QTest::newRow("coming soon, unlocked")
            << true << item(true, true) << int(C::comingSoon) << soonSentence << soonReason;
        QTest::newRow("coming soon, signed out")
            << false << item(false, true) << int(C::comingSoon) << soonSentence << soonReason;
        // The app is locked as well, but the answer is to sign in: the membership cannot be judged
        // before that.
        QTest::newRow("signed out, locked") << false << item(false, false) << int(C::signedOut) << signIn << signIn;
        QTest::newRow("signed out, no item") << false << none << int(C::signedOut) << signIn << signIn;
    }

    void gate() {
        QFETCH(bool, signedIn);
        // This local item hides the helper function of the same name for the rest of the test.
        QFETCH(std::optional<EntitlementCatalogItem>, item);
        QFETCH(int, closed);
        const std::optional<InstallGate::Closed> gate = InstallGate::check(signedIn, item);
        QCOMPARE(gate ? int(*gate) : -1, closed);
        // An open gate has no words to ask for, so the empty texts in those rows are not compared.
        if (gate) {
            // QTEST compares with the named column of the current row, which saves fetching it
            // into a variable first.
            QTEST(InstallGate::sentence(*gate), "sentence");
            QTEST(InstallGate::reason(*gate), "reason");
        }
    }

    // A failed job in each front end's words: the sentence that stands alone, the reason after the
    // app's name, the detail for the log.
    void jobWords_data() {
        // A Failure is built from either an installer error or an AuthError from the token
        // request; forJob has to find words for both.
        QTest::addColumn<AppInstallJob::Failure>("failure");
        QTest::addColumn<bool>("update");
        QTest::addColumn<QString>("sentence");
        QTest::addColumn<QString>("reason");
        QTest::addColumn<QString>("detail");
        // True in two rows: the installer's noEntitlement and the service's 403. They share the
        // membership sentence as well.
        QTest::addColumn<bool>("membershipRequired");
        using E = OAuthClientError;
        using I = AppInstallError;
        using F = AppInstallJob::Failure;

        // The installer's.
        QTest::newRow("no entitlement") << F(I::of(I::Kind::noEntitlement)) << false << membership << membership
                                        << QString() << true;
        // The cause gives the readable reason, while the raw tool output goes to the detail alone.
        // The update flag turns "wasn’t installed" into "wasn’t updated".
        QTest::newRow("unpacking, update")
            << F(I::installFailed(u"unzip: exit 1"_qs).because(I::Cause::unpackFailed)) << true
            << u"Focus Flow wasn’t updated: the archive couldn’t be unpacked."_qs
            << u"the archive couldn’t be unpacked"_qs << u"Install failed: unzip: exit 1"_qs << false;
        // The same pattern without tool output: the detail is then the plain message of the error
        // kind, which the cause has replaced in the sentence.
        QTest::newRow("signature") << F(I::of(I::Kind::invalidArchive).because(I::Cause::signature)) << false
                                   << u"Focus Flow wasn’t installed: its signature couldn’t be checked."_qs
                                   << u"its signature couldn’t be checked"_qs
                                   << I::of(I::Kind::invalidArchive).message() << false;
        // The text given to comingSoon is used unchanged for both sentence and reason, with no
        // "Couldn’t install" in front.
        QTest::newRow("coming soon from the download")
            << F(I::comingSoon(u"Focus Flow is coming soon."_qs)) << false << u"Focus Flow is coming soon."_qs
            << u"Focus Flow is coming soon."_qs << QString() << false;
        // The message already names the app, so nothing is put before it, and the update flag
        // makes no difference.
        QTest::newRow("full disk") << F(I::notEnoughSpace(u"Focus Flow"_qs)) << true
                                   << u"Not enough disk space to install Focus Flow."_qs
                                   << u"Not enough disk space to install Focus Flow."_qs << QString() << false;

        // The token request's: the service's refusals in their own words ("message" alone read).
        QTest::newRow("403") << F(AuthError(E::httpStatus(403, {}))) << false << membership << membership << QString()
                             << true;
        // A 401 has one fixed sentence; the "x" in the body is ignored, in contrast to the 409
        // below.
        QTest::newRow("401") << F(AuthError(E::httpStatus(401, u"{\"message\":\"x\"}"_qs))) << false << signInAgain
                             << signInAgain << QString() << false;
        // For a 409 the body's message replaces the standard sentence, so the service can say more
        // than "coming soon".
        QTest::newRow("409 with message") << F(AuthError(E::httpStatus(409, u"{\"message\":\"Soon\"}"_qs))) << false
                                          << u"Soon"_qs << u"Soon"_qs << QString() << false;
        // An empty body falls back to the standard sentence, and so do the two rows after it.
        QTest::newRow("409 without body")
            << F(AuthError(E::httpStatus(409, {}))) << false << comingSoon << comingSoon << QString() << false;
        // Valid JSON, but a number where a text is expected: it must not be shown as "3" or as
        // nothing.
        QTest::newRow("409 message not a text") << F(AuthError(E::httpStatus(409, u"{\"message\":3}"_qs))) << false
                                                << comingSoon << comingSoon << QString() << false;
        // A body with just an error code does not count as a message, so the code does not reach
        // the user.
        QTest::newRow("409 error only") << F(AuthError(E::httpStatus(409, u"{\"error\":\"coming_soon\"}"_qs))) << false
                                        << comingSoon << comingSoon << QString() << false;
        // Any other failure after the app's name.
        QTest::newRow("500") << F(AuthError(E::httpStatus(500, {}))) << false
                             << u"Couldn’t install Focus Flow: "_qs + signInFailed << signInFailed << QString()
                             << false;
        // Not an HTTP status at all, yet it gets the same general sign-in text as the 500 above.
        // That text already ends with a full stop, and no second one is added.
        QTest::newRow("other case") << F(AuthError(E::of(E::Code::missingAccessToken))) << true
                                    << u"Couldn’t update Focus Flow: "_qs + signInFailed << signInFailed << QString()
                                    << false;
        // A platform error keeps its own text. The sentence gains a full stop, while the reason
        // stays as it came.
        QTest::newRow("no answer") << F(AuthError(PlatformError{u"Connection refused"_qs})) << true
                                   << u"Couldn’t update Focus Flow: Connection refused."_qs << u"Connection refused"_qs
                                   << QString() << false;
    }

    void jobWords() {
        QFETCH(AppInstallJob::Failure, failure);
        QFETCH(bool, update);
        // One call gives all four values, so the columns below check the same answer from
        // different sides.
        const InstallFailureText::JobWords words =
            InstallFailureText::forJob(failure, QStringLiteral("Focus Flow"), update);
        QTEST(words.sentence, "sentence");
        QTEST(words.reason, "reason");
        QTEST(words.detail, "detail");
        QTEST(words.membershipRequired, "membershipRequired");
    }

    // A failure that does not name the app follows its name, and ends as a sentence.
    void couldNot_data() {
        // The rows cover the end of the text: none, a full stop already there, and a question mark
        // followed by white space.
        QTest::addColumn<bool>("update");
        QTest::addColumn<QString>("reason");
        QTest::addColumn<QString>("text");
        // Plain literals are fine for these columns, as QTest turns them into QString from UTF-8,
        // curly apostrophe included.
        QTest::newRow("install") << false << "Connection refused"
                                 << "Couldn’t install Focus Flow: Connection refused.";
        QTest::newRow("update") << true << "Connection closed"
                                << "Couldn’t update Focus Flow: Connection closed.";
        // The full stop is kept as it is and not doubled.
        QTest::newRow("sentence") << false << "The request timed out."
                                  << "Couldn’t install Focus Flow: The request timed out.";
        // Spaces and the line break are trimmed first. Otherwise the text would seem to lack its
        // ending and a full stop would follow the question mark.
        QTest::newRow("question, spaces") << true << "  Signed out?\n"
                                          << "Couldn’t update Focus Flow: Signed out?";
    }

    void couldNot() {
        QFETCH(bool, update);
        QFETCH(QString, reason);
        // The same shape of sentence that forJob gives for failures without the app's name, tested
        // here without building an error.
        QTEST(InstallFailureText::couldNot(QStringLiteral("Focus Flow"), update, reason), "text");
    }
};

QTEST_GUILESS_MAIN(TestInstallWording)
#include "tst_installwording.moc"
