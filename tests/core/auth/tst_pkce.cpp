/*
 * Checks the values that protect a sign-in: the hash against a published example, random text for
 * length and alphabet, and whole challenges for their shape and for being fresh each time.
 */
#include "auth/PKCE.h"

#include <QRegularExpression>
#include <QSet>
#include <QTest>

class TestPKCE : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void rfc7636Example() {
        QCOMPARE(PKCE::sha256Base64URL(QStringLiteral("dBjftJeZ4CVP-mB92K27uhbUJU1p1r_wW1gFWFOEjXk")),
                 QStringLiteral("E9Melhoa2OwvFrEMTJguCHaoeK1t8URWbuGJSstw-cM"));
    }

    void randomLengthAndAlphabet_data() {
        QTest::addColumn<int>("length");
        QTest::newRow("empty") << 0;
        QTest::newRow("one") << 1;
        QTest::newRow("state") << 32;
        // Base64 text comes in groups of four characters; 43 is 4 * 10 + 3, so it ends inside a
        // group.
        QTest::newRow("not a multiple of four") << 43;
        QTest::newRow("verifier") << 64;
        QTest::newRow("long") << 200;
    }

    void randomLengthAndAlphabet() {
        QFETCH(int, length);
        static const QRegularExpression urlSafe(QStringLiteral("^[A-Za-z0-9_-]*$"));
        // The text is random, so a character outside the alphabet might turn up in some rounds
        // only.
        for (int round = 0; round < 20; ++round) {
            const QString text = PKCE::randomURLSafe(length);
            QCOMPARE(text.size(), length);
            QVERIFY2(urlSafe.match(text).hasMatch(), qPrintable(text));
        }
    }

    void challengeShape() {
        const PKCE::Challenge challenge = PKCE::makeChallenge();
        QCOMPARE(challenge.verifier.size(), 64);
        QCOMPARE(challenge.state.size(), 32);
        // SHA-256 gives 32 bytes. Ten groups of 3 bytes make 40 characters and the last 2 bytes
        // make 3 more, without padding.
        QCOMPARE(challenge.challenge.size(), 43);
        QCOMPARE(challenge.challenge, PKCE::sha256Base64URL(challenge.verifier));
        // The state travels openly in the redirect URL, so it must not give away the start of the
        // verifier.
        QVERIFY(!challenge.verifier.startsWith(challenge.state));
    }

    void challengesNeverRepeat() {
        QSet<QString> verifiers;
        QSet<QString> states;
        for (int i = 0; i < 500; ++i) {
            const PKCE::Challenge challenge = PKCE::makeChallenge();
            QVERIFY(!verifiers.contains(challenge.verifier));
            QVERIFY(!states.contains(challenge.state));
            verifiers.insert(challenge.verifier);
            states.insert(challenge.state);
        }
    }
};

QTEST_GUILESS_MAIN(TestPKCE)
#include "tst_pkce.moc"
