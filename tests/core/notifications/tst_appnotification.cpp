/*
 * Fixes the form in which notifications are stored as JSON and how strictly it is read back.
 * sample() supplies one complete notification and element() an array in which one field of it is
 * changed or removed; the tests send these through encodeList() and decodeList(). A single
 * unusable element makes the whole list unreadable, while unknown keys do no harm. The raw texts
 * of kinds and actions are compared literally, since renaming one would make lists already stored
 * unreadable.
 */
#include "notifications/AppNotification.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QSet>
#include <QTest>

namespace {
// Gives equal values on every call with the same slug, which the equality and hash checks rely on.
// Passing std::nullopt gives a notification without a slug.
AppNotification sample(std::optional<QString> slug = QStringLiteral("lumen")) {
    return AppNotification{QStringLiteral("app-version-lumen"),
                           AppNotificationKind::appUpdate,
                           QStringLiteral("Lumen 1.3 is ready"),
                           QStringLiteral("You have 1.2. Open Updates to install 1.3."),
                           QDateTime(QDate(2025, 3, 1), QTime(9, 30), Qt::UTC),
                           false,
                           AppNotificationAction::openUpdates,
                           std::move(slug)};
}

// An undefined value removes the key, any other value replaces it, and a key not yet there is
// added.
QByteArray element(const char* replaceKey, const QJsonValue& value) {
    QJsonObject object = sample().toJson();
    if (value.isUndefined())
        object.remove(QLatin1StringView(replaceKey));
    else
        object.insert(QLatin1StringView(replaceKey), value);
    // The intact element comes first, so a decoder that merely skipped bad elements would return
    // one entry and fail the tests that expect nothing.
    const QJsonArray array{sample(QStringLiteral("other")).toJson(), object};
    return QJsonDocument(array).toJson();
}
} // namespace

class TestAppNotification : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void storedTexts() {
        QStringList kinds;
        for (AppNotificationKind kind : AppNotificationKinds::allCases())
            kinds << AppNotificationKinds::rawValue(kind);
        // Compares the order of allCases() as well as the texts, so a new or moved kind has to be
        // entered here too.
        QCOMPARE(kinds, QStringList({u"clientUpdate"_qs, u"appUpdate"_qs, u"appAvailable"_qs, u"membership"_qs,
                                     u"shelfNews"_qs}));
        QStringList actions;
        for (AppNotificationAction action : AppNotificationActions::allCases()) {
            actions << AppNotificationActions::rawValue(action);
            // Reads each text back, so no two actions can share a raw value unnoticed.
            QCOMPARE(AppNotificationActions::fromRawValue(actions.last()), action);
        }
        QCOMPARE(actions, QStringList({u"checkClientUpdate"_qs, u"openUpdates"_qs, u"openExplore"_qs, u"openBilling"_qs,
                                       u"openPricing"_qs, u"none"_qs}));
        // Raw texts are case-sensitive: "AppUpdate" is not "appUpdate".
        QCOMPARE(AppNotificationKinds::fromRawValue(u"AppUpdate"_qs), std::nullopt);
        QCOMPARE(AppNotificationActions::fromRawValue(QString()), std::nullopt);
    }

    void writtenForm() {
        const QJsonObject object = sample().toJson();
        QCOMPARE(object.value(u"createdAt").toString(), u"2025-03-01T09:30:00Z"_qs);
        QCOMPARE(object.value(u"kind").toString(), u"appUpdate"_qs);
        QCOMPARE(object.value(u"action").toString(), u"openUpdates"_qs);
        QCOMPARE(object.value(u"relatedSlug").toString(), u"lumen"_qs);
        // Without a slug the key is left out altogether and not written as null.
        QVERIFY(!sample(std::nullopt).toJson().contains(u"relatedSlug"));
    }

    void roundTripWithoutSlug() {
        const QList<AppNotification> list{sample(std::nullopt), sample()};
        const auto read = AppNotification::decodeList(AppNotification::encodeList(list));
        QVERIFY(read);
        QCOMPARE(*read, list);
        QCOMPARE(read->first().relatedSlug, std::nullopt);
    }

    void subSecondsAreDropped() {
        AppNotification original = sample();
        // 750 ms past the minute. The written form holds whole seconds, so the time read back is
        // 09:30:00 exactly.
        original.createdAt = QDateTime(QDate(2025, 3, 1), QTime(9, 30, 0, 750), Qt::UTC);
        const auto read = AppNotification::decodeList(AppNotification::encodeList({original}));
        QVERIFY(read);
        QCOMPARE(read->first().createdAt, QDateTime(QDate(2025, 3, 1), QTime(9, 30), Qt::UTC));
        // The loss shows in a comparison: a notification created with milliseconds does not equal
        // its stored copy.
        QVERIFY(read->first() != original);
    }

    void offsetDatesRead() {
        const auto read = AppNotification::decodeList(element("createdAt", u"2025-03-01T11:30:00+02:00"_qs));
        QVERIFY(read);
        // 11:30 at two hours ahead of UTC is the instant 09:30 UTC.
        QCOMPARE(read->last().createdAt, QDateTime(QDate(2025, 3, 1), QTime(9, 30), Qt::UTC));
    }

    void oneBadElementSpoilsTheArray_data() {
        QTest::addColumn<QByteArray>("data");
        QTest::newRow("unknown kind") << element("kind", u"appNews"_qs);
        QTest::newRow("unknown action") << element("action", u"openStore"_qs);
        QTest::newRow("missing id") << element("id", QJsonValue::Undefined);
        QTest::newRow("missing isRead") << element("isRead", QJsonValue::Undefined);
        QTest::newRow("isRead as text") << element("isRead", u"true"_qs);
        // The slug may be missing, but when it is present it has to be text.
        QTest::newRow("slug as number") << element("relatedSlug", 4);
        // Fractions of a second are refused on reading, in keeping with the written form, which
        // has none.
        QTest::newRow("fractional seconds") << element("createdAt", u"2025-03-01T09:30:00.500Z"_qs);
        // A time without a zone would be ambiguous, so it is refused and not taken as local or
        // UTC.
        QTest::newRow("no zone") << element("createdAt", u"2025-03-01T09:30:00"_qs);
        QTest::newRow("date only") << element("createdAt", u"2025-03-01"_qs);
        QTest::newRow("not an array") << QByteArray("{}");
        QTest::newRow("not JSON") << QByteArray("[{");
        QTest::newRow("element not an object") << QByteArray("[1]");
    }

    void oneBadElementSpoilsTheArray() {
        QFETCH(QByteArray, data);
        QCOMPARE(AppNotification::decodeList(data), std::nullopt);
    }

    void extraKeysAreIgnored() {
        const auto read = AppNotification::decodeList(element("colour", u"red"_qs));
        QVERIFY(read);
        QCOMPARE(read->size(), 2);
    }

    void identityAndEquality() {
        AppNotification read = sample();
        read.isRead = true;
        // Marking as read changes the value but not the id, so the id still finds the same
        // notification.
        QCOMPARE(read.id, sample().id);
        QVERIFY(read != sample());
        QVERIFY(qHash(read) != qHash(sample()));
        QCOMPARE(qHash(sample()), qHash(sample()));
        // An absent slug and an empty one are different values, and the hash tells them apart.
        QVERIFY(qHash(sample(std::nullopt)) != qHash(sample(QString())));
        // The two plain samples fall together and the read one stays separate, so three entries
        // leave two.
        QCOMPARE(QSet<AppNotification>({sample(), sample(), read}).size(), 2);
    }
};

QTEST_GUILESS_MAIN(TestAppNotification)
#include "tst_appnotification.moc"
