// The API of quorvane-service: bearer checks, the profile and entitlements of every demo
// account, the download-info answers, the shelf document with its artwork, and the web pages.
#include "ServiceProcess.h"

#include <QJsonArray>
#include <QRegularExpression>
#include <QSet>
#include <QTest>

namespace {
// Gives the first entry with the slug, or an empty object. An entry that is missing therefore
// reads as undefined values, and callers pick the default in toBool() so that this fails their
// check.
QJsonObject findBySlug(const QJsonArray& items, const QString& slug) {
    for (const QJsonValue& item : items) {
        if (item.toObject().value(u"slug").toString() == slug)
            return item.toObject();
    }
    return {};
}
} // namespace

// The tests that only read share one service and one token for each account. Those that move the
// clock, change a membership or bump a version start a ServiceProcess of their own, because such a
// change would alter what the other tests read.
class TestServiceApi : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() {
        QVERIFY2(m_service.start(), qPrintable(m_service.errorString()));
        // The tokens are fetched once, here, and looked up by account name later. An account used
        // in a data table has to be in this list, or its requests go out with an empty token.
        for (const char* account : {"member", "free", "preview", "trial-ending", "past-due"}) {
            const auto tokens = m_service.obtainTokens(QString::fromLatin1(account));
            QVERIFY2(tokens, qPrintable(m_service.errorString()));
            m_tokens.insert(QString::fromLatin1(account), tokens->accessToken);
        }
    }

    // Three paths with three headers each give nine rows: no header at all, a bearer token the
    // service never issued, and another scheme.
    void protectedEndpointsNeedAValidBearer_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("authorization");
        for (const char* path : {"api/me", "api/entitlements", "api/download/focus-flow"}) {
            const QString p = QString::fromLatin1(path);
            QTest::addRow("%s without token", path) << p << QString();
            QTest::addRow("%s unknown token", path) << p << QStringLiteral("Bearer not-a-token");
            QTest::addRow("%s basic auth", path) << p << QStringLiteral("Basic bWVtYmVyOnB3");
        }
    }
    void protectedEndpointsNeedAValidBearer() {
        QFETCH(QString, path);
        QFETCH(QString, authorization);
        QList<QPair<QByteArray, QByteArray>> headers;
        // An empty text means that no header is sent, which is a different request from one with
        // an empty header.
        if (!authorization.isEmpty())
            headers.append({"Authorization", authorization.toUtf8()});
        const auto reply = m_service.getWithHeaders(path, headers);
        QCOMPARE(reply.status, 401);
        // A 401 has to name the scheme it wants, so that a client can tell a missing login from
        // other failures.
        QVERIFY(reply.header("WWW-Authenticate").startsWith("Bearer"));
        QVERIFY(reply.json().value(u"message").isString());
    }

    // The rows also fix which refusal wins. An unknown slug is 404 even for an account that
    // couldn't download it anyway, and an app that is coming soon is 409 rather than 403.
    void downloadInfoAnswers_data() {
        QTest::addColumn<QString>("account");
        QTest::addColumn<QString>("slug");
        QTest::addColumn<int>("status");
        QTest::newRow("member gets an app") << QStringLiteral("member") << QStringLiteral("focus-flow") << 200;
        QTest::newRow("trial gets an app") << QStringLiteral("trial-ending") << QStringLiteral("pixel-forge") << 200;
        QTest::newRow("coming soon on the shelf") << QStringLiteral("member") << QStringLiteral("mask-mail") << 409;
        // The app is out for members, as the next row shows; only this account is told to wait.
        QTest::newRow("coming soon for this account")
            << QStringLiteral("preview") << QStringLiteral("api-probe") << 409;
        QTest::newRow("same app for a member") << QStringLiteral("member") << QStringLiteral("api-probe") << 200;
        QTest::newRow("locked for a non-member") << QStringLiteral("free") << QStringLiteral("pixel-forge") << 403;
        QTest::newRow("unlocked for a non-member") << QStringLiteral("free") << QStringLiteral("quiet-inbox") << 200;
        QTest::newRow("unknown slug") << QStringLiteral("member") << QStringLiteral("no-such-app") << 404;
        QTest::newRow("unknown slug, locked account") << QStringLiteral("free") << QStringLiteral("no-such-app") << 404;
    }
    // Asks for one download as one account. A 200 has to carry the app's name, version and
    // address, any other status an error and a message that can be shown.
    void downloadInfoAnswers() {
        QFETCH(QString, account);
        QFETCH(QString, slug);
        QFETCH(int, status);
        const auto reply = m_service.get(QStringLiteral("api/download/") + slug, m_tokens.value(account));
        QCOMPARE(reply.status, status);
        const QJsonObject body = reply.json();
        if (status == 200) {
            QCOMPARE(body.value(u"slug").toString(), slug);
            QVERIFY(!body.value(u"name").toString().isEmpty());
            QVERIFY(!body.value(u"version").toString().isEmpty());
            // The archive has to come from the service under test, not from an address outside it.
            QVERIFY(body.value(u"downloadUrl")
                        .toString()
                        .startsWith(m_service.baseUrl().toString() + QStringLiteral("/downloads/")));
        } else {
            // `error` only has to be a text, but `message` must not be empty.
            QVERIFY(body.value(u"error").isString());
            QVERIFY(!body.value(u"message").toString().isEmpty());
        }
    }

    // A download address lives an hour on the service's clock; the archive behind it needs no token.
    void downloadAddressExpires() {
        // A process of its own, since the clock can't be moved for this test alone in the shared
        // one.
        ServiceProcess service;
        QVERIFY2(service.start(), qPrintable(service.errorString()));
        const auto tokens = service.obtainTokens(QStringLiteral("member"));
        QVERIFY2(tokens, qPrintable(service.errorString()));
        const QString address = service.get(QStringLiteral("api/download/focus-flow"), tokens->accessToken)
                                    .json()
                                    .value(u"downloadUrl")
                                    .toString();
        QVERIFY(!address.isEmpty());
        // 59 minutes are within the hour and 59 + 2 = 61 are past it. The request in between must
        // not extend the life of the address: counted from that request, only 2 minutes would have
        // gone by at the second one.
        QVERIFY(service.advanceClock(std::chrono::minutes(59)));
        QCOMPARE(service.get(address).status, 200);
        QVERIFY(service.advanceClock(std::chrono::minutes(2)));
        // An expired address answers like one that never existed.
        QCOMPARE(service.get(address).status, 404);
    }

    void entitlementsFollowTheMembership() {
        const auto free = m_service.get(QStringLiteral("api/entitlements"), m_tokens.value(QStringLiteral("free")));
        QCOMPARE(free.status, 200);
        // The default of true makes a missing field fail too, since the expected value is false.
        QCOMPARE(free.json().value(u"membershipActive").toBool(true), false);
        QStringList apps;
        for (const QJsonValue& slug : free.json().value(u"apps").toArray())
            apps.append(slug.toString());
        // Sorted so that the order of the service's answer doesn't matter, only which apps it
        // holds.
        apps.sort();
        QCOMPARE(apps, (QStringList{QStringLiteral("clean-slate"), QStringLiteral("focus-flow"),
                                    QStringLiteral("quiet-inbox")}));
        const QJsonArray catalog = free.json().value(u"catalog").toArray();
        // The catalog lists locked apps as well, unlike `apps`, which holds the three this account
        // may use.
        QVERIFY(catalog.size() >= 24);
        for (const QJsonValue& value : catalog) {
            const QJsonObject item = value.toObject();
            QVERIFY(item.value(u"slug").isString() && item.value(u"name").isString());
            QVERIFY(item.value(u"unlocked").isBool() && item.value(u"comingSoon").isBool());
        }
        // The same app that downloadInfoAnswers() expects to be refused with 403 for this account.
        QCOMPARE(findBySlug(catalog, QStringLiteral("pixel-forge")).value(u"unlocked").toBool(true), false);
        QCOMPARE(findBySlug(catalog, QStringLiteral("mask-mail")).value(u"comingSoon").toBool(), true);

        const auto preview =
            m_service.get(QStringLiteral("api/entitlements"), m_tokens.value(QStringLiteral("preview")));
        const QJsonObject probe = findBySlug(preview.json().value(u"catalog").toArray(), QStringLiteral("api-probe"));
        // Matches the 409 that this account gets for the app, and an app that is coming soon is
        // not unlocked either.
        QCOMPARE(probe.value(u"comingSoon").toBool(), true);
        QCOMPARE(probe.value(u"unlocked").toBool(true), false);
    }

    // The limits are in days from now; negative ones lie in the past.
    void trialAndPastDueDatesAreWhereTheNoticesNeedThem_data() {
        QTest::addColumn<QString>("account");
        QTest::addColumn<double>("minDays");
        QTest::addColumn<double>("maxDays");
        QTest::newRow("trial ending") << QStringLiteral("trial-ending") << 2.0 << 3.0;
        QTest::newRow("past due") << QStringLiteral("past-due") << -4.0 << 0.0;
        QTest::newRow("member") << QStringLiteral("member") << 4.0 << 60.0;
    }
    void trialAndPastDueDatesAreWhereTheNoticesNeedThem() {
        QFETCH(QString, account);
        QFETCH(double, minDays);
        QFETCH(double, maxDays);
        const auto me = m_service.get(QStringLiteral("api/me"), m_tokens.value(account));
        const QString text = me.json().value(u"currentPeriodEnd").toString();
        // Whole seconds in UTC with the closing Z, without fractions or an offset.
        QVERIFY(
            QRegularExpression(QStringLiteral("^\\d{4}-\\d\\d-\\d\\dT\\d\\d:\\d\\d:\\d\\dZ$")).match(text).hasMatch());
        // Seconds divided by the 86400 of a day: 216000 seconds are 2.5 days, which fits the row
        // for the ending trial. The limits themselves are excluded.
        const double days = QDateTime::currentDateTimeUtc().secsTo(QDateTime::fromString(text, Qt::ISODate)) / 86400.0;
        QVERIFY2(days > minDays && days < maxDays, qPrintable(text));
    }

    // Changes an account while it is signed in. The same token is used throughout, so each change
    // has to show without a new login.
    void membershipControlChangesTheAnswers() {
        ServiceProcess service;
        QVERIFY(service.start());
        const auto tokens = service.obtainTokens(QStringLiteral("free"));
        QVERIFY(tokens);
        // The starting point: without a membership the app is locked, which gives the 200 further
        // down its meaning.
        QCOMPARE(service.get(QStringLiteral("api/download/pixel-forge"), tokens->accessToken).status, 403);
        // The number of days may be a fraction; 1.5 stands for 36 hours.
        QVERIFY2(service.setMembership(QStringLiteral("free"), {{QStringLiteral("membershipActive"), true},
                                                                {QStringLiteral("status"), QStringLiteral("trialing")},
                                                                {QStringLiteral("periodEndsInDays"), 1.5}}),
                 qPrintable(service.errorString()));
        const QJsonObject me = service.get(QStringLiteral("api/me"), tokens->accessToken).json();
        QCOMPARE(me.value(u"status").toString(), QStringLiteral("trialing"));
        QVERIFY(me.value(u"currentPeriodEnd").isString());
        QCOMPARE(service.get(QStringLiteral("api/download/pixel-forge"), tokens->accessToken).status, 200);

        // Only the list of coming apps is sent this time, and the answer for the app goes from 200
        // to 409.
        QVERIFY(service.setMembership(QStringLiteral("free"),
                                      {{QStringLiteral("comingSoon"), QJsonArray{QStringLiteral("pixel-forge")}}}));
        QCOMPARE(service.get(QStringLiteral("api/download/pixel-forge"), tokens->accessToken).status, 409);
        // Changes the service can't apply are refused: first an account it doesn't know, then a
        // number where a boolean belongs.
        QVERIFY(!service.setMembership(QStringLiteral("nobody"), {{QStringLiteral("membershipActive"), true}}));
        QVERIFY(!service.setMembership(QStringLiteral("free"), {{QStringLiteral("membershipActive"), 1}}));
    }

    // Checks that the demo shelf is varied enough to fill a storefront, and that the pictures it
    // names can be fetched without a token.
    void shelfLooksLikeAStorefront() {
        const auto reply = m_service.get(QStringLiteral("api/shelf"));
        QCOMPARE(reply.status, 200);
        QVERIFY(reply.header("Content-Type").startsWith("application/json"));
        const QJsonObject shelf = reply.json();
        QCOMPARE(shelf.value(u"version").toInt(), 1);
        QVERIFY(shelf.value(u"updatedAt").isString());
        const QJsonArray apps = shelf.value(u"apps").toArray();
        const QJsonArray banners = shelf.value(u"banners").toArray();
        QVERIFY(apps.size() >= 24);
        QVERIFY(banners.size() >= 5);
        // Counted over the whole shelf and compared after the loop, since no single app has to
        // have any of these traits.
        int withoutIcon = 0, comingSoon = 0, trending = 0;
        QSet<QString> categories;
        for (const QJsonValue& value : apps) {
            const QJsonObject app = value.toObject();
            QVERIFY(app.value(u"slug").isString() && app.value(u"name").isString());
            // A hash and exactly six hexadecimal digits; a short form such as #abc doesn't pass.
            QVERIFY(QRegularExpression(QStringLiteral("^#[0-9A-Fa-f]{6}$"))
                        .match(app.value(u"accent").toString())
                        .hasMatch());
            categories.insert(app.value(u"category").toString());
            withoutIcon += app.contains(u"iconUrl") ? 0 : 1;
            comingSoon += app.value(u"comingSoon").toBool() ? 1 : 0;
            trending += app.contains(u"trendingRank") ? 1 : 0;
            if (app.contains(u"iconUrl")) {
                const auto icon = m_service.get(app.value(u"iconUrl").toString());
                QCOMPARE(icon.status, 200);
                // The start of a PNG file. The escape ends after 89 because P is not a hexadecimal
                // digit.
                QVERIFY(icon.body.startsWith("\x89PNG"));
            }
        }
        // Some apps must lack an icon, but fewer than a quarter of them: with 24 apps the limit is
        // 6, so 2 to 5 are allowed.
        QVERIFY(withoutIcon >= 2 && withoutIcon < apps.size() / 4);
        QVERIFY(comingSoon >= 2);
        QVERIFY(trending >= 5);
        QVERIFY(categories.size() >= 4);
        for (const QJsonValue& value : banners) {
            const QJsonObject banner = value.toObject();
            // A banner has to lead to an app that is on the shelf.
            QVERIFY(!findBySlug(apps, banner.value(u"slug").toString()).isEmpty());
            QVERIFY(!banner.value(u"headline").toString().isEmpty());
            QVERIFY(banner.value(u"sortOrder").isDouble());
            const auto image = m_service.get(banner.value(u"imageUrl").toString());
            QCOMPARE(image.status, 200);
            QVERIFY(image.body.startsWith("\x89PNG"));
        }
    }

    // The keys of the apps' pages, as README.md lists them, and the screenshots they name.
    void appPagesAndScreenshots() {
        const QJsonArray apps = m_service.get(QStringLiteral("api/shelf")).json().value(u"apps").toArray();
        QStringList withoutPage;
        for (const QJsonValue& value : apps) {
            const QJsonObject app = value.toObject();
            const QString slug = app.value(u"slug").toString();
            // The description decides whether an app has a page. An app without one may not have
            // any of the other page keys either, so that no half-filled page can appear.
            if (!app.contains(u"description")) {
                withoutPage.append(slug);
                for (const char* key : {"screenshots", "releaseNotes", "downloadSize", "developer", "website"})
                    QVERIFY2(!app.contains(QLatin1String(key)), qPrintable(slug));
                continue;
            }
            QVERIFY(!app.value(u"developer").toString().isEmpty());
            QVERIFY(app.value(u"website").toString().startsWith(QStringLiteral("https://")));
            const bool comingSoon = app.value(u"comingSoon").toBool();
            // Both directions are checked: a released app needs release notes and a download size,
            // and one that is coming soon must have neither.
            QCOMPARE(app.contains(u"releaseNotes"), !comingSoon);
            QCOMPARE(app.value(u"downloadSize").isDouble(), !comingSoon);
            const QJsonArray screenshots = app.value(u"screenshots").toArray();
            QVERIFY(screenshots.size() >= 2 && screenshots.size() <= 5);
            // The list counts from 0 and the file names from 1, so the entry at index 0 ends in
            // "-1.png".
            for (qsizetype index = 0; index < screenshots.size(); ++index)
                QCOMPARE(screenshots.at(index).toString(),
                         m_service.baseUrl().toString() +
                             QStringLiteral("/media/screenshots/%1-%2.png").arg(slug).arg(index + 1));
        }
        // Compared as a list, so exactly these three apps and in the order of the shelf.
        QCOMPARE(withoutPage, (QStringList{QStringLiteral("daily-ledger"), QStringLiteral("log-harbor"),
                                           QStringLiteral("screen-ruler")}));

        const QJsonArray screenshots = findBySlug(apps, QStringLiteral("vault-keeper")).value(u"screenshots").toArray();
        // Equal pictures fall together in a set, so the comparison of sizes after the loop fails
        // if one picture is served under two addresses.
        QSet<QByteArray> pictures;
        for (const QJsonValue& address : screenshots) {
            const auto picture = m_service.get(address.toString());
            QCOMPARE(picture.status, 200);
            QCOMPARE(picture.header("Content-Type"), QByteArray("image/png"));
            // The PNG header: 1280 × 800.
            QVERIFY(picture.body.startsWith("\x89PNG"));
            // The width starts at byte 16, after 8 bytes of signature, 4 of chunk length and 4 of
            // chunk type. Both numbers have four bytes, highest first: 0x0500 is 1280 and 0x0320
            // is 800.
            QCOMPARE(picture.body.mid(16, 8), QByteArray::fromHex("0000050000000320"));
            pictures.insert(picture.body);
        }
        QCOMPARE(pictures.size(), screenshots.size());
        // Numbers before the first and after the last picture, an app without a page and an app
        // that doesn't exist.
        for (const char* missing : {"media/screenshots/vault-keeper-0.png", "media/screenshots/vault-keeper-5.png",
                                    "media/screenshots/daily-ledger-1.png", "media/screenshots/no-such-app-1.png"})
            QCOMPARE(m_service.get(QLatin1String(missing)).status, 404);
    }

    // A new version has to appear in the shelf and in the download answer alike.
    void bumpedVersionReachesShelfAndDownloadInfo() {
        ServiceProcess service;
        QVERIFY(service.start());
        const auto tokens = service.obtainTokens(QStringLiteral("member"));
        // Without a version given, the service picks the next one itself and returns it; the call
        // after it sets one outright.
        QCOMPARE(service.bumpVersion(QStringLiteral("focus-flow")), QStringLiteral("2.3.2"));
        QCOMPARE(service.bumpVersion(QStringLiteral("focus-flow"), QStringLiteral("3.0")), QStringLiteral("3.0"));
        const QJsonObject app = findBySlug(service.get(QStringLiteral("api/shelf")).json().value(u"apps").toArray(),
                                           QStringLiteral("focus-flow"));
        QCOMPARE(app.value(u"version").toString(), QStringLiteral("3.0"));
        QCOMPARE(service.get(QStringLiteral("api/download/focus-flow"), tokens->accessToken).json().value(u"version"),
                 QJsonValue(QStringLiteral("3.0")));
        // An empty text is the sign of a refusal. The second call offers a version that would act
        // as a path step if it ended up in a file name.
        QVERIFY(service.bumpVersion(QStringLiteral("no-such-app")).isEmpty());
        QVERIFY(service.bumpVersion(QStringLiteral("focus-flow"), QStringLiteral("../1")).isEmpty());
    }

    void webPagesAndPublisherKey_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("title");
        QTest::newRow("pricing") << QStringLiteral("pricing") << QStringLiteral("Pricing");
        QTest::newRow("billing") << QStringLiteral("account/billing") << QStringLiteral("Billing");
    }
    // Each page has to be HTML and open without a token.
    void webPagesAndPublisherKey() {
        QFETCH(QString, path);
        QFETCH(QString, title);
        const auto page = m_service.get(path);
        QCOMPARE(page.status, 200);
        QVERIFY(page.header("Content-Type").startsWith("text/html"));
        // Only the start of the title is compared, so text may follow it.
        QVERIFY(QString::fromUtf8(page.body).contains(QStringLiteral("<title>") + title));
        // The key is served with surrounding white space, hence the trimming. It doesn't depend on
        // the row and is simply checked with each one.
        QCOMPARE(QString::fromUtf8(m_service.get(QStringLiteral("dev/publisher-key")).body).trimmed(),
                 m_service.publisherKey());
    }

private:
    ServiceProcess m_service;
    // Access tokens by account name, filled in initTestCase.
    QHash<QString, QString> m_tokens;
};

QTEST_GUILESS_MAIN(TestServiceApi)
#include "tst_serviceapi.moc"
