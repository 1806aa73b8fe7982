/*
 * Checks what the OAuth client sends, how it turns a token answer into tokens or an error, and
 * which redirects it turns down by itself. beginBrowserSignIn() hands a URL to the opener and
 * leaves a pending PKCE attempt with state, verifier and challenge. finishSignIn() uses that
 * attempt up, so a redirect test has to begin a sign-in first and read the state from it. Form
 * encoding, token parsing and error texts are reached through static functions and need no client.
 * Outcomes are compared by error code and detail as well as by the text shown to the user.
 */
#include "RecordingUrlOpener.h"
#include "TaskRunner.h"
#include "TestNetwork.h"
#include "auth/OAuthClient.h"
#include "auth/OAuthConfig.h"

#include <QJsonDocument>
#include <QTest>
#include <QUrlQuery>

// The client's formats and the redirect checks that decide before any request is sent.
class TestOAuthClient : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Set before any client is built. authorizationURL() expects this base twice: in front of the
    // endpoint path and as the value of the resource parameter.
    void initTestCase() { qputenv("QUORVANE_API_BASE_URL", "http://127.0.0.1:9"); }

    // Compares the URL as one string, so the order and the escaping of the parameters are pinned
    // along with their values. State and challenge differ from run to run and are taken from the
    // pending attempt.
    void authorizationURL() {
        RecordingUrlOpener browser;
        OAuthClient client(browser, testNetwork(), Clock::system());
        const auto url = client.beginBrowserSignIn();
        QVERIFY(url.ok());
        // One entry: the browser is asked exactly once, with the same URL the caller gets back.
        QCOMPARE(browser.opened, QList<QUrl>{url.value()});
        // A copy, because the second attempt below replaces the pending one and its state is
        // compared with this one.
        const PKCE::Challenge pkce = *client.pendingPKCE();
        // This is the S256 method named in the URL: the service can later hash the verifier and
        // compare it with the challenge it was given at the start.
        QCOMPARE(pkce.challenge, PKCE::sha256Base64URL(pkce.verifier));

        // The default form of toString() may decode escapes. The encoded form keeps the %20
        // between the scopes visible to the comparison.
        const QString text = url.value().toString(QUrl::FullyEncoded);
        // Colons and slashes in redirect_uri and resource stay as they are, since a query may hold
        // them unescaped.
        QCOMPARE(text, QStringLiteral("http://127.0.0.1:9/api/auth/oauth2/authorize?response_type=code"
                                      "&client_id=quorvane-macos"
                                      "&redirect_uri=http://127.0.0.1:8745/oauth/macos/callback"
                                      "&scope=openid%20profile%20email%20offline_access&state=") +
                           pkce.state + QStringLiteral("&code_challenge=") + pkce.challenge +
                           QStringLiteral("&code_challenge_method=S256&resource=http://127.0.0.1:9"));
        // Never the verifier.
        QVERIFY(!text.contains(pkce.verifier));

        // A second attempt replaces the challenge.
        QVERIFY(client.beginBrowserSignIn().ok());
        // With a new state, a redirect that belongs to the first attempt no longer matches and is
        // turned down.
        QVERIFY(client.pendingPKCE()->state != pkce.state);
    }

    // The attempt fails before the user has left the app, so the error has to come back from
    // beginBrowserSignIn() itself.
    void browserRefuses() {
        RecordingUrlOpener browser;
        browser.refuse = true;
        OAuthClient client(browser, testNetwork(), Clock::system());
        const auto url = client.beginBrowserSignIn();
        QVERIFY(!url.ok());
        QVERIFY(url.error().is(OAuthClientError::Code::couldNotOpenBrowser));
        QCOMPARE(url.error().description(),
                 QStringLiteral("We couldn’t open your browser to sign in. Please try again."));
        // A failed opening must not leave an attempt behind, or a later redirect could still be
        // matched against it.
        QVERIFY(!client.pendingPKCE());
    }

    // The second value holds the characters that have a meaning of their own in a form body; the
    // third holds one outside ASCII.
    void formBodyEscapes() {
        const QByteArray body = OAuthClient::formBody({
            {QStringLiteral("redirect_uri"), QStringLiteral("http://127.0.0.1:8745/oauth/macos/callback")},
            {QStringLiteral("code"), QStringLiteral("a&b+c=d?e f/g:h")},
            {QStringLiteral("name"), QStringLiteral("é")},
        });
        // Traced: & becomes %26, + becomes %2B, = becomes %3D, ? becomes %3F and the space becomes
        // %20, while / and : stay. An unescaped & would end the field after "a", and a form reader
        // would take a bare + for a space. The é is escaped as its two UTF-8 bytes, C3 and A9. The
        // pairs keep the order they were given in.
        QCOMPARE(body, QByteArray("redirect_uri=http://127.0.0.1:8745/oauth/macos/callback"
                                  "&code=a%26b%2Bc%3Dd%3Fe%20f/g:h&name=%C3%A9"));
    }

    // With an empty error the last two columns are checked and the detail is not. With an error
    // the last two are mere fillers, and for "decoding" the detail is not looked at either.
    void tokenResponse_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("error"); // empty: success
        QTest::addColumn<QString>("detail");
        QTest::addColumn<qint64>("expiresInMs"); // -1: no expiry
        QTest::addColumn<QString>("refreshToken");

        // The lifetime arrives in seconds and is expected in milliseconds: 3600 becomes 3600000.
        QTest::newRow("full") << 200
                              << QByteArray(R"({"access_token":"A","expires_in":3600,"refresh_token":"R",)"
                                            R"("token_type":"Bearer"})")
                              << QString() << QString() << qint64(3600000) << "R";
        // 1.5 seconds must give 1500 ms; cutting the number to whole seconds would give 1000.
        QTest::newRow("fractional lifetime") << 200 << QByteArray(R"({"access_token":"A","expires_in":1.5})")
                                             << QString() << QString() << qint64(1500) << QString();
        // A number in quotes is not converted. It counts as no lifetime, and the tokens are still
        // accepted.
        QTest::newRow("lifetime as text") << 200 << QByteArray(R"({"access_token":"A","expires_in":"3600"})")
                                          << QString() << QString() << qint64(-1) << QString();
        // An optional field of the wrong type is dropped and does not fail the sign-in.
        QTest::newRow("refresh token not text") << 200 << QByteArray(R"({"access_token":"A","refresh_token":5})")
                                                << QString() << QString() << qint64(-1) << QString();
        // An error member makes the answer a failure even under status 200. Without a description,
        // the code itself becomes the detail.
        QTest::newRow("error code only") << 200 << QByteArray(R"({"error":"invalid_grant"})") << "tokenExchangeFailed"
                                         << "invalid_grant" << qint64(-1) << QString();
        // When both are present, the description is preferred to the code.
        QTest::newRow("error with description")
            << 200 << QByteArray(R"({"error":"invalid_grant","error_description":"Code expired"})")
            << "tokenExchangeFailed"
            << "Code expired" << qint64(-1) << QString();
        // Only a text counts as an error here, so the access token next to the 7 is used.
        QTest::newRow("error not text is ignored") << 200 << QByteArray(R"({"error":7,"access_token":"A"})")
                                                   << QString() << QString() << qint64(-1) << QString();
        QTest::newRow("no access token") << 200 << QByteArray(R"({"token_type":"Bearer"})") << "missingAccessToken"
                                         << QString() << qint64(-1) << QString();
        // This parses as JSON but is not an object, which gives a client error with its own
        // detail. Text that does not parse at all, as in the next row, is a decoding error
        // instead.
        QTest::newRow("array") << 200 << QByteArray("[1]") << "tokenExchangeFailed"
                               << "Invalid JSON" << qint64(-1) << QString();
        QTest::newRow("not JSON") << 200 << QByteArray("<html>") << "decoding" << QString() << qint64(-1) << QString();
        // A token goes into a header as it is: one with a control character is a malformed answer.
        QTest::newRow("access token with CR/LF")
            << 200 << QByteArray(R"({"access_token":"A\r\nX-Forged: 1","refresh_token":"R"})") << "decoding"
            << QString() << qint64(-1) << QString();
        // One bad field spoils the whole answer: the access token is fine here and is still not
        // handed out.
        QTest::newRow("refresh token with a NUL")
            << 200 << QByteArray(R"({"access_token":"A","refresh_token":"R\u0000"})") << "decoding" << QString()
            << qint64(-1) << QString();
        // U+007F and U+0085 lie above the printable ASCII range, so a check for values below 0x20
        // would miss them.
        QTest::newRow("access token with DEL and C1") << 200 << QByteArray(R"({"access_token":"A\u007f\u0085"})")
                                                      << "decoding" << QString() << qint64(-1) << QString();
        // In the raw string, \n is a JSON escape. It turns into a real line feed when the body is
        // parsed, so the check has to look at the parsed value.
        QTest::newRow("token type with a line feed")
            << 200 << QByteArray(R"({"access_token":"A","token_type":"Bearer\n"})") << "decoding" << QString()
            << qint64(-1) << QString();
        // The status is judged before the body: the error member would otherwise make this
        // tokenExchangeFailed with a detail.
        QTest::newRow("status 400") << 400 << QByteArray(R"({"error":"invalid_request"})") << "httpStatus" << QString()
                                    << qint64(-1) << QString();
    }

    // Three outcomes are told apart: tokens, an answer that could not be read, and an error of the
    // client's own type.
    void tokenResponse() {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, error);
        QFETCH(QString, detail);
        QFETCH(qint64, expiresInMs);
        QFETCH(QString, refreshToken);
        // The time of reading is passed in, so the expiry can be compared to the millisecond
        // instead of within a tolerance.
        const QDateTime readAt = QDateTime::currentDateTimeUtc();
        const auto tokens = OAuthClient::tokensFromResponse(status, body, readAt);
        if (error.isEmpty()) {
            QVERIFY(tokens.ok());
            QCOMPARE(tokens->accessToken, QStringLiteral("A"));
            QCOMPARE(tokens->expiresAt.has_value(), expiresInMs >= 0);
            if (expiresInMs >= 0)
                QCOMPARE(readAt.msecsTo(*tokens->expiresAt), expiresInMs);
            // A missing refresh token compares as an empty text, which is how the rows write it.
            QCOMPARE(tokens->refreshToken.value_or(QString()), refreshToken);
            return;
        }
        QVERIFY(!tokens.ok());
        // Null when the error is of another type, which is how a decoding error is recognised
        // below.
        const auto* clientError = tokens.error().as<OAuthClientError>();
        if (error == u"decoding") {
            QVERIFY(!clientError);
            QCOMPARE(tokens.error().description(), QStringLiteral("The service’s answer couldn’t be read."));
            return;
        }
        QVERIFY(clientError);
        // value() returns the enum's zero value for a name it does not find, so a new error name
        // in the rows needs an entry here too.
        const QMap<QString, OAuthClientError::Code> codes = {
            {QStringLiteral("tokenExchangeFailed"), OAuthClientError::Code::tokenExchangeFailed},
            {QStringLiteral("missingAccessToken"), OAuthClientError::Code::missingAccessToken},
            {QStringLiteral("httpStatus"), OAuthClientError::Code::httpStatus},
        };
        QCOMPARE(clientError->code, codes.value(error));
        QCOMPARE(clientError->detail, detail);
        // The raw status and body are kept with this kind, so a caller can still see what the
        // service said.
        if (clientError->code == OAuthClientError::Code::httpStatus) {
            QCOMPARE(clientError->status, status);
            QCOMPARE(clientError->body, QString::fromUtf8(body));
        }
        // The kinds listed above share one text for the user; the detail does not show up in it.
        QCOMPARE(tokens.error().description(), QStringLiteral("We couldn’t complete sign-in. Please try again."));
    }

    // Redirects refused before the token endpoint is asked (the base URL has no service behind it).
    void redirectChecks_data() {
        // STATE in a query is replaced by the state of the running attempt. The rows also fix the
        // order of the checks: error first, then code, then state.
        QTest::addColumn<QString>("query");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("detail");
        // There is no state in this redirect, and it still counts as a denial, because the error
        // is looked at first.
        QTest::newRow("denied with description") << "error=access_denied&error_description=User%20said%20no"
                                                 << int(OAuthClientError::Code::denied) << "User said no";
        QTest::newRow("denied with code only")
            << "error=access_denied&state=STATE" << int(OAuthClientError::Code::denied) << "access_denied";
        QTest::newRow("no code") << "state=STATE" << int(OAuthClientError::Code::invalidCallback) << QString();
        // Without an equals sign the item has no value and counts as no code at all, although the
        // state is right.
        QTest::newRow("code without a value")
            << "code&state=STATE" << int(OAuthClientError::Code::invalidCallback) << QString();
        // An empty value is still an item.
        QTest::newRow("empty code reaches the state check")
            << "code=&state=someone-else" << int(OAuthClientError::Code::stateMismatch) << QString();
        // The mere presence of error decides, even with nothing to put into the detail.
        QTest::newRow("empty error is a denial")
            << "error=&state=STATE" << int(OAuthClientError::Code::denied) << QString();
        QTest::newRow("empty state") << "code=abc&state=" << int(OAuthClientError::Code::stateMismatch) << QString();
        // Code and state are both missing here; the missing code is what gets reported.
        QTest::newRow("no query") << QString() << int(OAuthClientError::Code::invalidCallback) << QString();
        QTest::newRow("foreign state") << "code=abc&state=someone-else" << int(OAuthClientError::Code::stateMismatch)
                                       << QString();
        QTest::newRow("no state") << "code=abc" << int(OAuthClientError::Code::stateMismatch) << QString();
        // The first state counts. The right one in second place does not rescue the redirect.
        QTest::newRow("repeated state, first one foreign")
            << "code=abc&state=x&state=STATE" << int(OAuthClientError::Code::stateMismatch) << QString();
    }

    void redirectChecks() {
        QFETCH(QString, query);
        QFETCH(int, code);
        QFETCH(QString, detail);
        RecordingUrlOpener browser;
        OAuthClient client(browser, testNetwork(), Clock::system());
        // Has to come first: without a pending attempt finishSignIn() answers noPendingSignIn, and
        // none of the checks in the rows would be reached.
        QVERIFY(client.beginBrowserSignIn().ok());
        QUrl url(QStringLiteral("http://127.0.0.1:8745/oauth/macos/callback"));
        // The state is made anew for each attempt, so it can be filled in only after the sign-in
        // has begun.
        url.setQuery(QString(query).replace(QStringLiteral("STATE"), client.pendingPKCE()->state));

        const auto tokens = TaskRunner::run(client.finishSignIn(url));
        QVERIFY(tokens && !tokens->ok());
        const auto* error = tokens->error().as<OAuthClientError>();
        QVERIFY(error);
        // The data rows carry the code as an int, so the comparison is made on ints too.
        QCOMPARE(int(error->code), code);
        QCOMPARE(error->detail, detail);
        // The attempt is over either way.
        QVERIFY(!client.pendingPKCE());
        // The same redirect a second time finds no attempt to match, so a refused redirect cannot
        // be tried again with the old verifier.
        const auto again = TaskRunner::run(client.finishSignIn(url));
        QVERIFY(again && again->error().is(OAuthClientError::Code::noPendingSignIn));
        QCOMPARE(again->error().description(), QStringLiteral("No sign-in in progress. Click Sign in again."));
    }

    // These errors are built from the code alone, without a detail. A malformed redirect and a
    // foreign state share one text, so the user is not told which check failed.
    void errorTexts_data() {
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("text");
        using Code = OAuthClientError::Code;
        QTest::newRow("denied") << int(Code::denied) << "Sign-in was cancelled or denied. Please try again.";
        QTest::newRow("invalidCallback") << int(Code::invalidCallback)
                                         << "Sign-in didn’t finish correctly. Please try again.";
        QTest::newRow("stateMismatch") << int(Code::stateMismatch)
                                       << "Sign-in didn’t finish correctly. Please try again.";
        QTest::newRow("missingAccessToken")
            << int(Code::missingAccessToken) << "We couldn’t complete sign-in. Please try again.";
        QTest::newRow("cancelled") << int(Code::cancelled) << "Sign-in cancelled.";
    }

    void errorTexts() {
        QFETCH(int, code);
        QFETCH(QString, text);
        QCOMPARE(OAuthClientError::of(OAuthClientError::Code(code)).description(), text);
    }
};

// Runs with a core application: the tests need an event loop but no display.
QTEST_GUILESS_MAIN(TestOAuthClient)
#include "tst_oauthclient.moc"
