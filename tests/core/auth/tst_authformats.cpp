/*
 * Checks how the service's JSON answers and the saved tokens are read and written. Valid input is
 * parsed and compared field by field or after a round trip, while refused input only has to make
 * fromJson() fail. The data functions supply the rows for the test of the same name without the
 * _data ending. Nothing here needs a network or a store.
 */
#include "auth/DownloadAPIResponse.h"
#include "auth/EntitlementsResponse.h"
#include "auth/MeResponse.h"
#include "auth/StoredTokens.h"

#include <QJsonDocument>
#include <QTest>

// Lets QTest carry the type in a data column and QFETCH read it back.
Q_DECLARE_METATYPE(StoredTokens)

namespace {
// Malformed text gives an empty object, so a typing slip in a literal shows up as missing fields,
// not as a parse error.
QJsonObject object(const char* json) {
    return QJsonDocument::fromJson(json).object();
}
} // namespace

// The wire records and the stored token form.
class TestAuthFormats : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void profile() {
        // Holds the required fields plus an unknown one, which must be ignored. The fields left
        // out take defaults: the status becomes "inactive", the flags false and the period end
        // unset.
        const auto me = MeResponse::fromJson(object(R"({"id":"u1","email":"a@b.c","name":"Ada","extra":1})"));
        QVERIFY(me.ok());
        QCOMPARE(me->status, QStringLiteral("inactive"));
        QVERIFY(!me->emailVerified);
        QVERIFY(!me->membershipActive);
        QVERIFY(!me->currentPeriodEnd);

        // The null planId must be accepted like an absent one, not refused as a wrong type.
        const auto full = MeResponse::fromJson(
            object(R"({"id":"u1","email":"a@b.c","name":"Ada","emailVerified":true,"membershipActive":true,)"
                   R"("status":"trialing","currentPeriodEnd":"2030-01-01T00:00:00Z","planId":null})"));
        QVERIFY(full.ok());
        QCOMPARE(full->status, QStringLiteral("trialing"));
        QCOMPARE(full->currentPeriodEnd.value_or(QString()), QStringLiteral("2030-01-01T00:00:00Z"));
        // Writing the record and reading it back must give an equal one, so toJson() may not lose
        // a field that takes part in the comparison.
        QCOMPARE(MeResponse::fromJson(full->toJson()).value(), full.value());
    }

    void refusedRecords_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QByteArray>("json");
        // The rows cover both a missing required field and a field of the wrong type; a status may
        // be left out, but not be a number.
        QTest::newRow("profile without name") << "me" << QByteArray(R"({"id":"u","email":"e"})");
        QTest::newRow("profile status a number")
            << "me" << QByteArray(R"({"id":"u","email":"e","name":"n","status":1})");
        QTest::newRow("entitlements without apps") << "entitlements" << QByteArray(R"({"membershipActive":true})");
        QTest::newRow("entitlements apps not text")
            << "entitlements" << QByteArray(R"({"membershipActive":true,"apps":[1]})");
        // One incomplete catalog item is enough to refuse the whole record.
        QTest::newRow("catalog item without comingSoon")
            << "entitlements"
            << QByteArray(
                   R"({"membershipActive":false,"apps":[],"catalog":[{"slug":"s","name":"n","unlocked":true}]})");
        QTest::newRow("download without address") << "download" << QByteArray(R"({"slug":"s","name":"n"})");
    }

    void refusedRecords() {
        QFETCH(QString, kind);
        QFETCH(QByteArray, json);
        const QJsonObject input = QJsonDocument::fromJson(json).object();
        // Starts as true so that only a refusal by the chosen parser can pass the test. Any kind
        // other than "me" and "entitlements" goes to the download parser.
        bool ok = true;
        if (kind == u"me")
            ok = MeResponse::fromJson(input).ok();
        else if (kind == u"entitlements")
            ok = EntitlementsResponse::fromJson(input).ok();
        else
            ok = DownloadAPIResponse::fromJson(input).ok();
        QVERIFY(!ok);
    }

    void entitlements() {
        const auto bare = EntitlementsResponse::fromJson(object(R"({"membershipActive":false,"apps":["a"]})"));
        QVERIFY(bare.ok());
        // An absent catalog stays unset, which callers can tell from an empty one.
        QVERIFY(!bare->catalog);
        const auto full = EntitlementsResponse::fromJson(
            object(R"({"membershipActive":true,"apps":["a","b"],"catalog":[{"slug":"a","name":"A","unlocked":true,)"
                   R"("comingSoon":false,"downloadUrl":"https://x/a.zip"},{"slug":"b","name":"B","unlocked":false,)"
                   R"("comingSoon":true,"tagline":"Soon"}]})"));
        QVERIFY(full.ok());
        QCOMPARE(full->catalog->size(), 2);
        // The optional fields are set per item: only the second has a tagline and only the first
        // an address.
        QCOMPARE(full->catalog->at(1).tagline.value_or(QString()), QStringLiteral("Soon"));
        QVERIFY(full->catalog->at(1).comingSoon);
        QCOMPARE(full->catalog->at(0).downloadUrl.value_or(QString()), QStringLiteral("https://x/a.zip"));
    }

    void storedForm_data() {
        QTest::addColumn<StoredTokens>("tokens");
        QTest::addColumn<QByteArray>("json");
        QTest::newRow("access token only")
            << StoredTokens{QStringLiteral("A"), {}, {}, {}} << QByteArray(R"({"accessToken":"A"})");
        // The expiry is stored as seconds since the start of 2001 UTC, not 1970. From there to
        // 2030 are 10592 days, and 10592 times 86400 is 915148800.
        QTest::newRow("2030 expiry") << StoredTokens{QStringLiteral("A"), QStringLiteral("R"),
                                                     QDateTime(QDate(2030, 1, 1), QTime(0, 0), Qt::UTC),
                                                     QStringLiteral("Bearer")}
                                     << QByteArray(R"({"accessToken":"A","expiresAt":915148800,"refreshToken":"R",)"
                                                   R"("tokenType":"Bearer"})");
        // Fractions of a second survive: 1 second and 500 milliseconds after the start of 2001 is
        // 1.5.
        QTest::newRow("fractional") << StoredTokens{QStringLiteral("A"),
                                                    {},
                                                    QDateTime(QDate(2001, 1, 1), QTime(0, 0, 1, 500), Qt::UTC),
                                                    {}}
                                    << QByteArray(R"({"accessToken":"A","expiresAt":1.5})");
    }

    void storedForm() {
        QFETCH(StoredTokens, tokens);
        QFETCH(QByteArray, json);
        // Comparing parsed documents leaves key order and spacing out of it. Unset fields must be
        // missing from the output, as in the first row.
        QCOMPARE(QJsonDocument::fromJson(tokens.toJson()), QJsonDocument::fromJson(json));
        // The stored form has to stay on a single line.
        QVERIFY(!tokens.toJson().contains('\n'));
        const auto read = StoredTokens::fromJson(json);
        QVERIFY(read.ok());
        QVERIFY(read.value() == tokens);
    }

    void storedFormRefused_data() {
        QTest::addColumn<QByteArray>("json");
        QTest::newRow("not JSON") << QByteArray("token");
        // The access token is the one field that must be present; the others may be missing, but a
        // wrong type in them refuses the whole record, as the next rows show.
        QTest::newRow("no access token") << QByteArray(R"({"refreshToken":"R"})");
        QTest::newRow("expiry as text") << QByteArray(R"({"accessToken":"A","expiresAt":"soon"})");
        QTest::newRow("refresh token a number") << QByteArray(R"({"accessToken":"A","refreshToken":1})");
    }

    void storedFormRefused() {
        QFETCH(QByteArray, json);
        QVERIFY(!StoredTokens::fromJson(json).ok());
    }
};

QTEST_GUILESS_MAIN(TestAuthFormats)
#include "tst_authformats.moc"
