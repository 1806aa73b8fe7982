/*
 * Runs the sign-in, sign-out and account commands against the AuthSession that CommandIO hands
 * over, and prints what the session holds afterwards. Each handler is a coroutine: it checks its
 * options, lets the session work, then reads the phase, the error message and the entitlements to
 * choose the output and the exit status. Results go to stdout; prompts and notices go to stderr,
 * so a script can read stdout alone. authCommands() at the end is the table that makes the
 * handlers known.
 */
#include "Commands.h"
#include "InterruptNotifier.h"
#include "Options.h"

#include "TerminalText.h"

#include "auth/AuthSession.h"
#include "platform/UrlOpener.h"

#include <QCoreApplication>
#include <QCoro/QCoroSignal>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUrl>

namespace {
// --no-browser: the authorisation URL goes to stdout, one line, and nothing is opened.
class PrintingUrlOpener : public UrlOpener {
public:
    // Keeps only a reference, so `io` has to outlive the opener.
    explicit PrintingUrlOpener(CommandIO& io)
        : m_io(io) {}

    // Reports success without opening anything, so the session carries on as if a browser had
    // taken the address.
    bool openUrl(const QUrl& url) override {
        // Fully encoded, a space stays "%20" and the address remains one unbroken word. Qt::endl
        // also flushes, so a program reading through a pipe gets the line while the command is
        // still waiting.
        m_io.out() << url.toString(QUrl::FullyEncoded) << Qt::endl;
        return true;
    }

private:
    CommandIO& m_io;
};

// These words are the "phase" values of "account --json", so changing one changes what scripts
// read.
QString phaseName(AuthSession::PhaseKind kind) {
    switch (kind) {
    case AuthSession::PhaseKind::loading:
        return QStringLiteral("loading");
    case AuthSession::PhaseKind::signedOut:
        return QStringLiteral("signedOut");
    case AuthSession::PhaseKind::authenticating:
        return QStringLiteral("authenticating");
    case AuthSession::PhaseKind::signedIn:
        return QStringLiteral("signedIn");
    }
    Q_UNREACHABLE();
}

// Both values are filled in by one arg() call, so a name that itself contains "%2" is not filled
// in again. The cleaning comes last and covers the name and the address together.
QString signedInLine(const MeResponse& profile) {
    return TerminalText::plain(
        QCoreApplication::translate("AuthCommands", "Signed in as %1 (%2)").arg(profile.name, profile.email));
}

QCoro::Task<int> signIn(CommandIO& io, QStringList arguments) {
    const Options options(arguments, {QStringLiteral("--no-browser")});
    // A status of zero or more ends the command with that status; a negative one means the options
    // are fine and the command goes on.
    if (const int status = checkOptions(io, QStringLiteral("sign-in"), options, 0, 0); status >= 0)
        co_return status;

    PrintingUrlOpener printer(io);
    const bool printOnly = options.has(QStringLiteral("--no-browser"));
    // The printer has to be in place before the session starts the attempt, or the address would
    // go to the browser.
    if (printOnly)
        io.objects().useBrowser(printer);
    AuthSession& session = io.session();
    InterruptNotifier interrupt;
    // An interrupt cancels the attempt, which ends the wait below, so the command still finishes
    // through its own error path.
    QObject::connect(&interrupt, &InterruptNotifier::interrupted, &session, &AuthSession::cancelSignIn);

    if (!printOnly)
        io.err() << QCoreApplication::translate("AuthCommands", "Continue in your browser to sign in…") << Qt::endl;
    session.signIn();
    // The state is tested before each wait: an attempt that already ended inside signIn() has sent
    // its signal, and waiting for it then would never return.
    while (session.isSigningIn())
        co_await qCoro(&session, &AuthSession::signInAttemptEnded);

    const AuthSession::Phase& phase = session.phase();
    // Any phase but signedIn is a failure. With no message from the session, it is reported as a
    // cancelled sign-in.
    if (!phase.is(AuthSession::PhaseKind::signedIn))
        co_return io.fail(session.errorMessage().value_or(AuthSession::signInCancelledMessage()));
    io.out() << signedInLine(*phase.profile) << '\n';
    if (session.entitlementsSummary())
        io.out() << TerminalText::plain(*session.entitlementsSummary()) << '\n';
    // A message next to a completed sign-in is only a notice: it goes to stderr and the exit
    // status stays a success.
    if (session.errorMessage())
        io.err() << TerminalText::plain(*session.errorMessage()) << Qt::endl;
    co_return ExitSuccess;
}

QCoro::Task<int> signOut(CommandIO& io, QStringList arguments) {
    const Options options(arguments, {});
    if (const int status = checkOptions(io, QStringLiteral("sign-out"), options, 0, 0); status >= 0)
        co_return status;
    AuthSession& session = io.session();
    co_await session.signOut();
    // The keyring kept the item (locked, or no keyring): the next start would sign in again.
    if (session.errorMessage())
        co_return io.fail(*session.errorMessage());
    io.out() << QCoreApplication::translate("AuthCommands", "Signed out.") << '\n';
    co_return ExitSuccess;
}

// "phase" and "entitlementsCatalog" are always present; the other keys appear only when there is
// something to say. A signed-out session with nothing else set gives "phase": "signedOut" and an
// empty "entitlementsCatalog".
QJsonObject accountJson(const AuthSession& session) {
    const AuthSession::Phase& phase = session.phase();
    QJsonObject object{{QStringLiteral("phase"), phaseName(phase.kind)}};
    if (phase.profile)
        object.insert(QStringLiteral("profile"), phase.profile->toJson());
    if (session.entitlementsSummary())
        object.insert(QStringLiteral("entitlementsSummary"), *session.entitlementsSummary());
    QJsonArray catalog;
    for (const EntitlementCatalogItem& item : session.entitlementsCatalog())
        catalog.append(item.toJson());
    object.insert(QStringLiteral("entitlementsCatalog"), catalog);
    if (session.errorMessage())
        object.insert(QStringLiteral("errorMessage"), *session.errorMessage());
    if (session.isOffline())
        object.insert(QStringLiteral("offline"), true);
    return object;
}

// The profile decides, not the phase, so a profile last read from the service can still be shown
// while offline.
void printAccount(CommandIO& io, const AuthSession& session) {
    const AuthSession::Phase& phase = session.phase();
    if (!phase.profile) {
        io.out() << QCoreApplication::translate("AuthCommands", "Not signed in.") << '\n';
        return;
    }
    const MeResponse& profile = *phase.profile;
    io.out() << signedInLine(profile) << '\n';
    //: %1 is the membership's state, %2 the service's own word for it.
    io.out() << QCoreApplication::translate("AuthCommands", "Membership: %1 · %2")
                    .arg(profile.membershipActive
                             ? QCoreApplication::translate("AuthCommands", "active", "membership")
                             : QCoreApplication::translate("AuthCommands", "inactive", "membership"),
                         TerminalText::plain(profile.status))
             << '\n';
    if (session.entitlementsSummary())
        io.out() << TerminalText::plain(*session.entitlementsSummary()) << '\n';
}

QCoro::Task<int> account(CommandIO& io, QStringList arguments) {
    const Options options(arguments, {QStringLiteral("--json")});
    if (const int status = checkOptions(io, QStringLiteral("account"), options, 0, 0); status >= 0)
        co_return status;
    AuthSession& session = io.session();
    // The stored sign-in has to be restored first; everything below reads the state this leaves
    // behind.
    co_await session.bootstrap();

    if (options.has(QStringLiteral("--json"))) {
        // The document is printed whatever the state, and the checks after the branches then
        // settle the exit status.
        io.out() << TerminalText::json(QJsonDocument(accountJson(session)));
    } else if (session.isOffline()) {
        // The sentence first, so that what follows reads as what was last read, not as the
        // service's answer now.
        io.err() << session.offlineMessage() << Qt::endl;
        // Without a profile nothing more is printed: "Not signed in." would claim something that
        // could not be checked while offline.
        if (session.phase().profile)
            printAccount(io, session);
        co_return ExitFailure;
    } else {
        printAccount(io, session);
    }
    // Only the --json path gets here while offline, as the text path has already returned. Its
    // document is out, and the failure still shows in the exit status.
    if (session.isOffline())
        co_return io.fail(session.offlineMessage());
    if (session.errorMessage())
        co_return io.fail(*session.errorMessage());
    co_return ExitSuccess;
}
} // namespace

// The help texts are translated when this is called, so a translator installed later does not
// change them.
QList<Command> authCommands() {
    return {
        {QStringLiteral("sign-in"), QStringLiteral("sign-in [--no-browser]"),
         QCoreApplication::translate("CommandLine", "sign in through the browser (or print the address to open)"),
         signIn},
        {QStringLiteral("sign-out"), QStringLiteral("sign-out"),
         QCoreApplication::translate("CommandLine", "sign out and forget the stored sign-in"), signOut},
        {QStringLiteral("account"), QStringLiteral("account [--json]"),
         QCoreApplication::translate("CommandLine", "show who is signed in and the membership"), account},
    };
}
