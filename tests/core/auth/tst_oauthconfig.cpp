/*
 * Checks the fixed OAuth settings, the endpoint URLs built on the API base, and the rule for which
 * base URLs are accepted. The endpoint tests depend on the environment variable set in
 * initTestCase, whereas parseBaseURL is given its text directly and does not. A refused base URL
 * comes back as an error text that quotes the input.
 */
#include "auth/OAuthConfig.h"

#include <QTest>

class TestOAuthConfig : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() {
        // Read once per process, so set before the first use.
        qputenv("QUORVANE_API_BASE_URL", "http://127.0.0.1:8123");
    }

    void fixedValues() {
        // The redirect address spells out the port and path that loopbackPort and callbackPath
        // hold separately, so a change to one of the three has to reach the others.
        QCOMPARE(OAuthConfig::redirectURI(), QStringLiteral("http://127.0.0.1:8745/oauth/macos/callback"));
        QCOMPARE(OAuthConfig::clientID(), QStringLiteral("quorvane-macos"));
        QCOMPARE(OAuthConfig::scopes(), QStringLiteral("openid profile email offline_access"));
        QCOMPARE(OAuthConfig::loopbackPort, quint16(8745));
        QCOMPARE(OAuthConfig::callbackPath(), QStringLiteral("/oauth/macos/callback"));
    }

    void urlsUnderTheBase() {
        // The base has no trailing slash, so appending "/api/me" gives a single slash between host
        // and path.
        QCOMPARE(OAuthConfig::apiBaseURL().toString(), QStringLiteral("http://127.0.0.1:8123"));
        QCOMPARE(OAuthConfig::resource(), QStringLiteral("http://127.0.0.1:8123"));
        QCOMPARE(OAuthConfig::meURL().toString(), QStringLiteral("http://127.0.0.1:8123/api/me"));
        QCOMPARE(OAuthConfig::entitlementsURL().toString(), QStringLiteral("http://127.0.0.1:8123/api/entitlements"));
        QCOMPARE(OAuthConfig::authorizeURL().toString(),
                 QStringLiteral("http://127.0.0.1:8123/api/auth/oauth2/authorize"));
        QCOMPARE(OAuthConfig::tokenURL().toString(), QStringLiteral("http://127.0.0.1:8123/api/auth/oauth2/token"));
    }

    void downloadURL_data() {
        QTest::addColumn<QString>("slug");
        QTest::addColumn<QString>("encoded");
        QTest::newRow("plain") << "tidewater"
                               << "http://127.0.0.1:8123/api/download/tidewater";
        // The slug is one path component. A bare "/" would split "a/b" into two segments, and a
        // bare "?" in the next row would start a query.
        QTest::newRow("slash stays inside the component") << "a/b"
                                                          << "http://127.0.0.1:8123/api/download/a%2Fb";
        QTest::newRow("query character") << "a?b"
                                         << "http://127.0.0.1:8123/api/download/a%3Fb";
        QTest::newRow("space") << "my app"
                               << "http://127.0.0.1:8123/api/download/my%20app";
    }

    void downloadURL() {
        QFETCH(QString, slug);
        QFETCH(QString, encoded);
        const QUrl url = OAuthConfig::downloadURL(slug);
        // Compared in encoded form, because toString() would show the %20 of "my app" as a space.
        QCOMPARE(QString::fromLatin1(url.toEncoded()), encoded);
        QVERIFY(!url.path().endsWith(u'/'));
        QVERIFY(!url.hasQuery());
    }

    void baseURLRule_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("normalised"); // empty: refused
        QTest::newRow("https") << "https://api.quorvane.com"
                               << "https://api.quorvane.com";
        QTest::newRow("https with port") << "https://api.example.org:8443"
                                         << "https://api.example.org:8443";
        // A lone "/" is no path, so it is dropped rather than refused; keeping it would double the
        // slash in the endpoint URLs.
        QTest::newRow("trailing slash dropped") << "https://api.quorvane.com/"
                                                << "https://api.quorvane.com";
        QTest::newRow("upper-case scheme") << "HTTPS://api.quorvane.com"
                                           << "https://api.quorvane.com";
        QTest::newRow("loopback http v4") << "http://127.0.0.1:8080"
                                          << "http://127.0.0.1:8080";
        // The whole 127.x.x.x range is loopback, not just 127.0.0.1.
        QTest::newRow("loopback http v4 range") << "http://127.0.0.2:80"
                                                << "http://127.0.0.2:80";
        QTest::newRow("loopback http v6") << "http://[::1]:8080"
                                          << "http://[::1]:8080";
        QTest::newRow("loopback http name") << "http://localhost:8080"
                                            << "http://localhost:8080";
        // Plain http is accepted for loopback hosts alone. A private network address, as in the
        // next row, is still another machine and is refused too.
        QTest::newRow("remote http") << "http://api.quorvane.com"
                                     << "";
        QTest::newRow("private-range http") << "http://192.168.1.2"
                                            << "";
        // The host begins with "localhost" but is a different name, so the rule has to match the
        // full host and not a prefix.
        QTest::newRow("localhost lookalike") << "http://localhost.evil.example"
                                             << "";
        // From here on the rows carry something beyond scheme, host and port. A path, query,
        // fragment or user name is refused instead of being silently cut off.
        QTest::newRow("path") << "https://api.quorvane.com/v1"
                              << "";
        QTest::newRow("query") << "https://api.quorvane.com?x=1"
                               << "";
        QTest::newRow("fragment") << "https://api.quorvane.com#x"
                                  << "";
        QTest::newRow("user info") << "https://user:pw@api.quorvane.com"
                                   << "";
        QTest::newRow("other scheme") << "ftp://api.quorvane.com"
                                      << "";
        // Without a scheme QUrl reads the text as a relative path, so there is no host to judge.
        QTest::newRow("no scheme") << "api.quorvane.com"
                                   << "";
        QTest::newRow("empty") << ""
                               << "";
    }

    void baseURLRule() {
        QFETCH(QString, text);
        QFETCH(QString, normalised);
        const auto result = OAuthConfig::parseBaseURL(text);
        if (normalised.isEmpty()) {
            QVERIFY2(!result.ok(), qPrintable(text));
            // The message has to quote the refused text, so whoever set the value can recognise
            // it.
            QVERIFY(result.error().contains(text.trimmed()));
        } else {
            // error() is read only when the result failed, hence the choice inside the message.
            QVERIFY2(result.ok(), qPrintable(result.ok() ? QString() : result.error()));
            QCOMPARE(result.value().toString(), normalised);
        }
    }
};

QTEST_GUILESS_MAIN(TestOAuthConfig)
#include "tst_oauthconfig.moc"
