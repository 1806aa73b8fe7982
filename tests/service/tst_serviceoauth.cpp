// The authorisation server of quorvane-service: the authorise checks, the sign-in page, the code
// exchange with PKCE, single-use and expiring codes, rotating refresh tokens, and the bounds on
// open sign-in pages.
#include "ServiceProcess.h"

#include <QCryptographicHash>
#include <QTest>

namespace {
// 64 characters of letters, digits, hyphen and underscore, which fits the 43 to 128 unreserved
// characters PKCE permits. The tests that build an authorise URL themselves derive their challenge
// from it.
const QString kVerifier = QStringLiteral("dBjftJeZ4CVP-mB92K27uhbUJU1p1r_wW1gFWFOEjXkdBjftJeZ4CVP-mB92K27u");

// The S256 transform of PKCE: SHA-256 over the verifier's bytes, then base64url without padding.
// The 32 digest bytes give 44 base64 characters including one "=", so the challenge is 43
// characters long. Leaving the padding on, or using the standard alphabet, would give a different
// challenge for the same verifier.
QString challengeFor(const QString& verifier) {
    return QString::fromLatin1(QCryptographicHash::hash(verifier.toUtf8(), QCryptographicHash::Sha256)
                                   .toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
}

// Reads the parameters the service put on the redirect address. A reply without a Location gives
// an empty query, in which the absence of an item proves nothing, so callers that check for a
// missing parameter compare the status first.
QUrlQuery queryOf(const ServiceProcess::Reply& reply) {
    return QUrlQuery(QUrl(QString::fromUtf8(reply.header("Location"))));
}

// Keeps the order of the pairs and does not replace: a name given twice appears twice in the
// query. An empty value still adds the item, as in "client_id=".
QUrlQuery items(std::initializer_list<QPair<QString, QString>> pairs) {
    QUrlQuery query;
    for (const auto& [name, value] : pairs)
        query.addQueryItem(name, value);
    return query;
}

// Cuts the hidden field's value out of the HTML by plain text search: from name="request_id"
// value="abc"> it takes what follows the marker, then stops at the next quote, leaving abc. The
// attribute order and spacing must match the page exactly; if the marker is not found the result
// is an empty string.
QString requestIdOf(const ServiceProcess::Reply& page) {
    return QString::fromUtf8(page.body).section(QStringLiteral("name=\"request_id\" value=\""), 1).section(u'"', 0, 0);
}
} // namespace

// Drives a running service over HTTP and judges it by its replies. Most tests share one process,
// so each obtains its own code, tokens or page there and leaves the others' alone. Tests that need
// start options, move the clock or fill the table of open pages start a process of their own,
// because those effects would reach the remaining tests.
class TestServiceOAuth : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Runs before the other slots. If the service does not start, Qt Test skips the test functions
    // instead of letting each one fail on its own.
    void initTestCase() { QVERIFY2(m_service.start(), qPrintable(m_service.errorString())); }

    // Each row spoils one parameter of an otherwise valid request. While the client or the
    // redirect address is not recognised, there is no address the service may send the browser to,
    // so the error has to be shown as a page.
    void badClientOrRedirectIsNeverRedirectedTo_data() {
        QTest::addColumn<QUrlQuery>("overrides");
        QTest::newRow("unknown client") << items({{QStringLiteral("client_id"), QStringLiteral("other-app")}});
        QTest::newRow("no client") << items({{QStringLiteral("client_id"), QString()}});
        QTest::newRow("foreign redirect")
            << items({{QStringLiteral("redirect_uri"), QStringLiteral("http://evil.example/callback")}});
        // This row and the next are near misses: the same loopback host with another port, and the
        // same path with a slash added. They fail if the address is matched by host or by prefix
        // instead of as a whole.
        QTest::newRow("other loopback port")
            << items({{QStringLiteral("redirect_uri"), QStringLiteral("http://127.0.0.1:9999/oauth/macos/callback")}});
        QTest::newRow("trailing slash") << items(
            {{QStringLiteral("redirect_uri"), QStringLiteral("http://127.0.0.1:8745/oauth/macos/callback/")}});
        QTest::newRow("no redirect") << items({{QStringLiteral("redirect_uri"), QString()}});
    }
    void badClientOrRedirectIsNeverRedirectedTo() {
        QFETCH(QUrlQuery, overrides);
        const auto reply =
            m_service.get(m_service.authorizeUrl(challengeFor(kVerifier), QStringLiteral("s1"), overrides)
                              .toString(QUrl::FullyEncoded));
        // The three checks belong together: an error status, no Location for the browser to
        // follow, and HTML, since a person sees this answer.
        QCOMPARE(reply.status, 400);
        QVERIFY(reply.header("Location").isEmpty());
        QVERIFY(reply.header("Content-Type").startsWith("text/html"));
    }

    // Here the client and redirect address are left valid, so the error can go back to the
    // application. The second column is the OAuth error code expected in the redirect.
    void malformedRequestsRedirectWithAnError_data() {
        QTest::addColumn<QUrlQuery>("overrides");
        QTest::addColumn<QString>("error");
        QTest::newRow("token flow") << items({{QStringLiteral("response_type"), QStringLiteral("token")}})
                                    << QStringLiteral("unsupported_response_type");
        QTest::newRow("plain PKCE") << items({{QStringLiteral("code_challenge_method"), QStringLiteral("plain")}})
                                    << QStringLiteral("invalid_request");
        QTest::newRow("no challenge") << items({{QStringLiteral("code_challenge"), QString()}})
                                      << QStringLiteral("invalid_request");
        // An S256 challenge is 43 characters long, so "abc" can be refused at once, before a
        // sign-in page is shown, rather than at the code exchange.
        QTest::newRow("short challenge") << items({{QStringLiteral("code_challenge"), QStringLiteral("abc")}})
                                         << QStringLiteral("invalid_request");
        QTest::newRow("foreign resource")
            << items({{QStringLiteral("resource"), QStringLiteral("https://api.example.com")}})
            << QStringLiteral("invalid_target");
        QTest::newRow("unknown scope") << items({{QStringLiteral("scope"), QStringLiteral("openid admin")}})
                                       << QStringLiteral("invalid_scope");
    }
    void malformedRequestsRedirectWithAnError() {
        QFETCH(QUrlQuery, overrides);
        QFETCH(QString, error);
        const auto reply =
            m_service.get(m_service.authorizeUrl(challengeFor(kVerifier), QStringLiteral("s2"), overrides)
                              .toString(QUrl::FullyEncoded));
        QCOMPARE(reply.status, 302);
        // The "?" directly after the address shows that the redirect goes to the exact address of
        // the request, with nothing added to its path.
        QVERIFY(reply.header("Location").startsWith(ServiceProcess::redirectUri().toUtf8() + '?'));
        QCOMPARE(queryOf(reply).queryItemValue(QStringLiteral("error")), error);
        // The state must come back on errors too, since the application uses it to match the
        // answer to the request it sent.
        QCOMPARE(queryOf(reply).queryItemValue(QStringLiteral("state")), QStringLiteral("s2"));
        QVERIFY(!queryOf(reply).hasQueryItem(QStringLiteral("code")));
    }

    // The state holds "&", "=" and "+", which have a meaning of their own in a query. If the
    // service put it into the redirect unescaped, "st&=+ate" would split at the "&" and the state
    // would read back as "st".
    void signInPageListsAccountsAndDenies() {
        const auto page = m_service.get(
            m_service.authorizeUrl(challengeFor(kVerifier), QStringLiteral("st&=+ate")).toString(QUrl::FullyEncoded));
        QCOMPARE(page.status, 200);
        const QString html = QString::fromUtf8(page.body);
        for (const char* name :
             {"Mara Lindqvist", "Theo Brandt", "Ines Duarte", "Sam Okafor", "Noor Haddad", "Jules Moreau"})
            QVERIFY2(html.contains(QStringLiteral("Continue as ") + QString::fromUtf8(name)), name);
        QVERIFY(html.contains(QStringLiteral(">Deny<")));

        // The decision is tied to this page by its request id, and not by the original parameters,
        // so the form needs to carry nothing else but the choice.
        const QString requestId = requestIdOf(page);
        const auto denied = m_service.postForm(
            QStringLiteral("api/auth/oauth2/authorize/decision"),
            items({{QStringLiteral("request_id"), requestId}, {QStringLiteral("deny"), QStringLiteral("1")}}));
        QCOMPARE(denied.status, 302);
        const QUrlQuery query = queryOf(denied);
        QCOMPARE(query.queryItemValue(QStringLiteral("error")), QStringLiteral("access_denied"));
        QVERIFY(!query.queryItemValue(QStringLiteral("error_description")).isEmpty());
        // FullyDecoded is needed for the comparison: the default decoding may leave percent
        // sequences such as %26 in the value.
        QCOMPARE(query.queryItemValue(QStringLiteral("state"), QUrl::FullyDecoded), QStringLiteral("st&=+ate"));

        // The page's request is spent: choosing again fails without a redirect.
        const auto again = m_service.postForm(
            QStringLiteral("api/auth/oauth2/authorize/decision"),
            items({{QStringLiteral("request_id"), requestId}, {QStringLiteral("account"), QStringLiteral("member")}}));
        QCOMPARE(again.status, 400);
        QVERIFY(again.header("Location").isEmpty());
    }

    // Tests both sides of the limit: 513 characters are refused, 512 still get the sign-in page.
    // The refusal goes to the redirect address but leaves the state out, so an application cannot
    // match it by state.
    void overlongStateIsRefusedWithoutEcho() {
        const auto reply = m_service.get(
            m_service.authorizeUrl(challengeFor(kVerifier), QString(513, u'x')).toString(QUrl::FullyEncoded));
        QCOMPARE(reply.status, 302);
        QCOMPARE(queryOf(reply).queryItemValue(QStringLiteral("error")), QStringLiteral("invalid_request"));
        QVERIFY(!queryOf(reply).hasQueryItem(QStringLiteral("state")));
        const auto longest = m_service.get(
            m_service.authorizeUrl(challengeFor(kVerifier), QString(512, u'x')).toString(QUrl::FullyEncoded));
        QCOMPARE(longest.status, 200);
    }

    // Uses its own process, because the count must start at zero and the 1,001 pages would push
    // out those of other tests. With a cap of 1,000, opening the last page drops index 0 and
    // leaves indexes 1 to 1,000.
    void openSignInPagesAreCappedOldestFirst() {
        ServiceProcess service;
        QVERIFY2(service.start(), qPrintable(service.errorString()));
        const QString url =
            service.authorizeUrl(challengeFor(kVerifier), QStringLiteral("s5")).toString(QUrl::FullyEncoded);
        QStringList requestIds;
        for (int i = 0; i < 1001; ++i) {
            const auto page = service.get(url);
            QCOMPARE(page.status, 200);
            requestIds.append(requestIdOf(page));
        }
        const auto choose = [&service](const QString& requestId) {
            return service.postForm(QStringLiteral("api/auth/oauth2/authorize/decision"),
                                    items({{QStringLiteral("request_id"), requestId},
                                           {QStringLiteral("account"), QStringLiteral("member")}}));
        };
        QCOMPARE(choose(requestIds.first()).status, 400); // dropped for the 1,001st
        // The second oldest page must still work: this shows that exactly one page made way, and
        // that it was the oldest. The last one shows that the newest page was not the one refused.
        QCOMPARE(choose(requestIds.at(1)).status, 302);
        QCOMPARE(choose(requestIds.last()).status, 302);
    }

    // The resource may name the service as localhost with its actual port, besides the base URL
    // that the code exchange sends. The comparison is still exact: the same address with a slash
    // at the end is an invalid_target.
    void localhostNamesThisServiceToo() {
        const QString localhost = QStringLiteral("http://localhost:%1").arg(m_service.baseUrl().port());
        const auto page = m_service.get(m_service
                                            .authorizeUrl(challengeFor(kVerifier), QStringLiteral("s4"),
                                                          items({{QStringLiteral("resource"), localhost}}))
                                            .toString(QUrl::FullyEncoded));
        QCOMPARE(page.status, 200);
        const auto other = m_service.get(m_service
                                             .authorizeUrl(challengeFor(kVerifier), QStringLiteral("s4"),
                                                           items({{QStringLiteral("resource"), localhost + u'/'}}))
                                             .toString(QUrl::FullyEncoded));
        QCOMPARE(queryOf(other).queryItemValue(QStringLiteral("error")), QStringLiteral("invalid_target"));
    }

    // Auto-approve makes the authorise request answer with the code straight away, so the redirect
    // can be checked without posting a decision. The prefix check also requires code to be the
    // first parameter.
    void appSchemeRedirectIsAccepted() {
        ServiceProcess service;
        QVERIFY2(service.start({QStringLiteral("--auto-approve"), QStringLiteral("member")}),
                 qPrintable(service.errorString()));
        const auto reply = service.get(
            service
                .authorizeUrl(challengeFor(kVerifier), QStringLiteral("s3"),
                              items({{QStringLiteral("redirect_uri"), QStringLiteral("quorvane://auth/callback")}}))
                .toString(QUrl::FullyEncoded));
        QCOMPARE(reply.status, 302);
        QVERIFY(reply.header("Location").startsWith("quorvane://auth/callback?code="));
    }

    // The columns are the account to sign in as and what api/me must then report. Account names
    // use hyphens while statuses use underscores: past-due reports past_due. A trial or an overdue
    // payment still counts as an active membership; of these rows, just free does not.
    void everyDemoAccountSignsIn_data() {
        QTest::addColumn<QString>("account");
        QTest::addColumn<QString>("status");
        QTest::addColumn<bool>("membershipActive");
        QTest::newRow("member") << QStringLiteral("member") << QStringLiteral("active") << true;
        QTest::newRow("trial ending") << QStringLiteral("trial-ending") << QStringLiteral("trialing") << true;
        QTest::newRow("trial week") << QStringLiteral("trial-week") << QStringLiteral("trialing") << true;
        QTest::newRow("past due") << QStringLiteral("past-due") << QStringLiteral("past_due") << true;
        QTest::newRow("free") << QStringLiteral("free") << QStringLiteral("inactive") << false;
        QTest::newRow("preview") << QStringLiteral("preview") << QStringLiteral("active") << true;
    }
    void everyDemoAccountSignsIn() {
        QFETCH(QString, account);
        QFETCH(QString, status);
        QFETCH(bool, membershipActive);
        const auto tokens = m_service.obtainTokens(account);
        // The tokens are dereferenced below, so a failed sign-in has to end the test here; the
        // message says what went wrong.
        QVERIFY2(tokens, qPrintable(m_service.errorString()));
        QCOMPARE(tokens->tokenType, QStringLiteral("Bearer"));
        QCOMPARE(tokens->expiresIn, 3600);
        QVERIFY(!tokens->refreshToken.isEmpty());
        const auto me = m_service.get(QStringLiteral("api/me"), tokens->accessToken);
        QCOMPARE(me.status, 200);
        QCOMPARE(me.json().value(u"status").toString(), status);
        QCOMPARE(me.json().value(u"membershipActive").toBool(), membershipActive);
        // The id is built from the account name, for example usr_trial-ending, which proves that
        // the token belongs to the account chosen and not merely to one with the same status.
        QCOMPARE(me.json().value(u"id").toString(), QStringLiteral("usr_") + account);
    }

    // Each row replaces one field of a valid exchange; an empty value means the field is left out.
    // An unknown client gives 401, the other rows 400.
    void codeExchangeChecks_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("value");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("error");
        // Changing the first character keeps the verifier well formed, with the same length and
        // alphabet, so the row tests the comparison with the challenge. The copy is needed because
        // replace() works in place and kVerifier is const.
        QTest::newRow("PKCE mismatch") << QStringLiteral("code_verifier") << QString(kVerifier).replace(0, 1, u'X')
                                       << 400 << QStringLiteral("invalid_grant");
        QTest::newRow("no verifier") << QStringLiteral("code_verifier") << QString() << 400
                                     << QStringLiteral("invalid_grant");
        // This address is one the service accepts when authorising, as appSchemeRedirectIsAccepted
        // shows. It is refused here because it is not the address the code was issued for.
        QTest::newRow("other redirect") << QStringLiteral("redirect_uri") << QStringLiteral("quorvane://auth/callback")
                                        << 400 << QStringLiteral("invalid_grant");
        QTest::newRow("other client") << QStringLiteral("client_id") << QStringLiteral("someone") << 401
                                      << QStringLiteral("invalid_client");
        QTest::newRow("other resource") << QStringLiteral("resource") << QStringLiteral("https://api.example.com")
                                        << 400 << QStringLiteral("invalid_target");
        QTest::newRow("unknown code") << QStringLiteral("code") << QStringLiteral("not-a-code") << 400
                                      << QStringLiteral("invalid_grant");
        QTest::newRow("password grant") << QStringLiteral("grant_type") << QStringLiteral("password") << 400
                                        << QStringLiteral("unsupported_grant_type");
    }
    void codeExchangeChecks() {
        QFETCH(QString, field);
        QFETCH(QString, value);
        QFETCH(int, status);
        QFETCH(QString, error);
        // A new code for each row, so that no row can fail merely because an earlier one used the
        // code up.
        auto authorization = m_service.authorize(QStringLiteral("member"));
        QVERIFY2(authorization, qPrintable(m_service.errorString()));
        QUrlQuery form = items({{QStringLiteral("grant_type"), QStringLiteral("authorization_code")},
                                {QStringLiteral("code"), authorization->code},
                                {QStringLiteral("redirect_uri"), authorization->redirectUri},
                                {QStringLiteral("client_id"), QStringLiteral("quorvane-macos")},
                                {QStringLiteral("code_verifier"), authorization->verifier},
                                {QStringLiteral("resource"), m_service.baseUrl().toString()}});
        // The valid value has to go first: addQueryItem would otherwise send the field twice, and
        // the result would depend on which one the service reads.
        form.removeAllQueryItems(field);
        if (!value.isEmpty())
            form.addQueryItem(field, value);
        const auto reply = m_service.postForm(QStringLiteral("api/auth/oauth2/token"), form);
        QCOMPARE(reply.status, status);
        QCOMPARE(reply.json().value(u"error").toString(), error);
        QVERIFY(reply.json().value(u"error_description").isString());
        QVERIFY(!reply.json().contains(u"access_token"));
    }

    // Presenting a code twice not only fails, it also withdraws the tokens that the first exchange
    // gave. The access token is tried before the second exchange as well, so that the later 401
    // can be put down to the reuse.
    void codeIsSingleUseAndReuseRevokes() {
        const auto authorization = m_service.authorize(QStringLiteral("member"));
        QVERIFY(authorization);
        const auto first = m_service.exchangeCode(*authorization);
        QCOMPARE(first.status, 200);
        const QString access = first.json().value(u"access_token").toString();
        QCOMPARE(m_service.get(QStringLiteral("api/me"), access).status, 200);

        const auto second = m_service.exchangeCode(*authorization);
        QCOMPARE(second.status, 400);
        QCOMPARE(second.json().value(u"error").toString(), QStringLiteral("invalid_grant"));
        QCOMPARE(m_service.get(QStringLiteral("api/me"), access).status, 401);
        // The refresh token has not been used before, so its refusal comes from the revocation and
        // not from rotation.
        QCOMPARE(m_service.refresh(first.json().value(u"refresh_token").toString()).status, 400);
    }

    // Codes, tokens and sign-in pages expire on the service's clock, which the test moves on
    // instead of waiting; the margins are for requests that take long on a busy machine.
    void codeExpires() {
        // Two codes are needed because an exchange uses one up. With a lifetime of 30 seconds, the
        // first is exchanged at about 20 seconds and must work; the second, never tried before, is
        // presented at 20 + 11 = 31 seconds and must be refused.
        ServiceProcess service;
        QVERIFY(service.start({QStringLiteral("--code-lifetime"), QStringLiteral("30")}));
        const auto early = service.authorize(QStringLiteral("member"));
        const auto late = service.authorize(QStringLiteral("member"));
        QVERIFY(early && late);
        QVERIFY(service.advanceClock(std::chrono::seconds(20)));
        QCOMPARE(service.exchangeCode(*early).status, 200);
        QVERIFY(service.advanceClock(std::chrono::seconds(11)));
        const auto reply = service.exchangeCode(*late);
        QCOMPARE(reply.status, 400);
        QCOMPARE(reply.json().value(u"error").toString(), QStringLiteral("invalid_grant"));
    }

    void signInPageExpires() {
        ServiceProcess service;
        QVERIFY(service.start());
        const auto page = service.get(
            service.authorizeUrl(challengeFor(kVerifier), QStringLiteral("late")).toString(QUrl::FullyEncoded));
        QCOMPARE(page.status, 200);
        // One second past ten minutes, so a page must not stay usable longer than that. The
        // refusal is a page of its own without a redirect, the same as for a request id already
        // spent.
        QVERIFY(service.advanceClock(std::chrono::minutes(10) + std::chrono::seconds(1)));
        const auto late = service.postForm(QStringLiteral("api/auth/oauth2/authorize/decision"),
                                           items({{QStringLiteral("request_id"), requestIdOf(page)},
                                                  {QStringLiteral("account"), QStringLiteral("member")}}));
        QCOMPARE(late.status, 400);
        QVERIFY(late.header("Location").isEmpty());
        QVERIFY(QString::fromUtf8(late.body).contains(QStringLiteral("Sign-in expired")));
    }

    // Follows two sign-ins of one account. The first is rotated once and its old refresh token is
    // then presented again, which must end that sign-in; the second must go on working.
    void refreshTokensRotateAndReuseRevokes() {
        const auto tokens = m_service.obtainTokens(QStringLiteral("trial-week"));
        QVERIFY(tokens);
        const auto rotated = m_service.refresh(tokens->refreshToken);
        QCOMPARE(rotated.status, 200);
        const QString newRefresh = rotated.json().value(u"refresh_token").toString();
        const QString newAccess = rotated.json().value(u"access_token").toString();
        QVERIFY(!newRefresh.isEmpty() && newRefresh != tokens->refreshToken);
        QVERIFY(newAccess != tokens->accessToken);
        QCOMPARE(m_service.get(QStringLiteral("api/me"), newAccess).json().value(u"id").toString(),
                 QStringLiteral("usr_trial-week"));

        // Obtained before the reuse on purpose: a sign-in made afterwards would work even if the
        // reuse had revoked everything the account held at the time.
        const auto other = m_service.obtainTokens(QStringLiteral("trial-week"));
        QVERIFY(other);

        // A rotated token presented again may have been stolen: the whole family goes, the tokens
        // the rotation gave included.
        const auto reused = m_service.refresh(tokens->refreshToken);
        QCOMPARE(reused.status, 400);
        QCOMPARE(reused.json().value(u"error").toString(), QStringLiteral("invalid_grant"));
        QCOMPARE(m_service.get(QStringLiteral("api/me"), newAccess).status, 401);
        QCOMPARE(m_service.refresh(newRefresh).status, 400);

        // Another sign-in of the same account keeps its own.
        QCOMPARE(m_service.get(QStringLiteral("api/me"), other->accessToken).status, 200);
        // Refreshes twice in a row, the second time with the token the first refresh returned, to
        // show that the chain of this sign-in is intact and not just its current access token.
        const auto first = m_service.refresh(other->refreshToken);
        QCOMPARE(first.status, 200);
        QCOMPARE(m_service.refresh(first.json().value(u"refresh_token").toString()).status, 200);
    }

    // With a lifetime of 60 seconds the token must work at about 50 and fail at 50 + 11 = 61. The
    // refresh token outlives it and yields a new access token that works, so expiry alone does not
    // force a new sign-in.
    void accessTokensExpire() {
        ServiceProcess service;
        QVERIFY(service.start({QStringLiteral("--token-lifetime"), QStringLiteral("60")}));
        const auto tokens = service.obtainTokens(QStringLiteral("member"));
        QVERIFY2(tokens, qPrintable(service.errorString()));
        QCOMPARE(tokens->expiresIn, 60);
        QVERIFY(service.advanceClock(std::chrono::seconds(50)));
        QCOMPARE(service.get(QStringLiteral("api/me"), tokens->accessToken).status, 200);
        QVERIFY(service.advanceClock(std::chrono::seconds(11)));
        QCOMPARE(service.get(QStringLiteral("api/me"), tokens->accessToken).status, 401);
        const auto refreshed = service.refresh(tokens->refreshToken);
        QCOMPARE(refreshed.status, 200);
        QCOMPARE(service.get(QStringLiteral("api/me"), refreshed.json().value(u"access_token").toString()).status, 200);
    }

    // The service approves as past-due although the helper asks for member, so the status that
    // api/me reports tells which of the two was used.
    void autoApproveSkipsThePage() {
        ServiceProcess service;
        QVERIFY(service.start({QStringLiteral("--auto-approve"), QStringLiteral("past-due")}));
        const auto tokens = service.obtainTokens(QStringLiteral("member")); // the option wins
        QVERIFY(tokens);
        QCOMPARE(service.get(QStringLiteral("api/me"), tokens->accessToken).json().value(u"status").toString(),
                 QStringLiteral("past_due"));
    }

    // A mistyped account must stop the service at startup, not at the first sign-in, and the error
    // has to contain the name that was given.
    void unknownAutoApproveAccountIsRefused() {
        ServiceProcess service;
        QVERIFY(!service.start({QStringLiteral("--auto-approve"), QStringLiteral("nobody")}));
        QVERIFY(service.errorString().contains(QStringLiteral("nobody")));
    }

private:
    // Shared by the tests that do not start their own. Its clock is never moved here, since that
    // would age the codes, tokens and pages of other tests.
    ServiceProcess m_service;
};

// Runs the tests on a QCoreApplication, so no display is needed. The .moc include below is
// required because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TestServiceOAuth)
#include "tst_serviceoauth.moc"
