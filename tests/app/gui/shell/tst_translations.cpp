/*
 * Compares the user-visible texts with their expected wording per language, and the catalogue that
 * gets installed for a given locale. Two pieces of global state decide a text: the translators
 * installed in the application and the default QLocale. A row of the first table therefore sets
 * both before it produces its text, and both are put back after every row. The second table
 * installs a catalogue directly and checks the returned code together with one translated string.
 */
#include "LocaleText.h"
#include "Translations.h"
#include "catalog/AppCategory.h"
#include "gui/account/AccountTexts.h"
#include "gui/install/UpdatesListModel.h"
#include "gui/notifications/NotificationTexts.h"
#include "install/UpdateAllSequence.h"
#include "notifications/NotificationTemplates.h"

#include <QCoreApplication>
#include <QTest>
#include <QTranslator>

#include <functional>

// The texts with counts, sizes and dates in English and in German, through the catalogue built into
// the program, and the choice of a catalogue from the desktop's languages.
class TestTranslations : public QObject {
    Q_OBJECT

    static void removeTranslators() {
        // Finds only translators that are children of the application object. The returned list is
        // a copy, so deleting a child does not disturb the loop.
        for (QTranslator* translator : QCoreApplication::instance()->findChildren<QTranslator*>()) {
            QCoreApplication::removeTranslator(translator);
            delete translator;
        }
    }

    // The language of a row: its catalogue (none for English) and its locale's number and date forms.
    static void speak(const QString& language) {
        // Clears what an earlier call installed; otherwise an English row after a German one could
        // still be answered in German.
        removeTranslators();
        // Any name other than "C" and "de" gets the United States forms, so a new language in the
        // table needs its own case here.
        QLocale::setDefault(language == u"C"    ? QLocale::c()
                            : language == u"de" ? QLocale(QStringLiteral("de_DE"))
                                                : QLocale(QStringLiteral("en_US")));
        if (language == u"de")
            QCOMPARE(Translations::install(QLocale(QStringLiteral("de_DE"))), QStringLiteral("de"));
    }

private Q_SLOTS:
    // Runs after every row, failed ones included. The language choice test relies on it, as it
    // does not remove translators itself.
    void cleanup() {
        removeTranslators();
        QLocale::setDefault(QLocale::c());
    }

    void texts_data() {
        using Text = std::function<QString()>;
        // The table is filled before any row chooses its language, so it stores functions rather
        // than finished strings. They run in texts() once the language is set.
        QTest::addColumn<QString>("language");
        QTest::addColumn<Text>("text");
        QTest::addColumn<QString>("expected");
        const QDateTime now(QDate(2027, 1, 10), QTime(12, 0));
        const auto summary = [](int pending) { return Text([=] { return UpdatesListModel::summary(pending); }); };
        const Text size = [] { return LocaleText::size(1234567); };
        const Text count = [] { return LocaleText::number(1234567); };
        const Text date = [] { return LocaleText::mediumDate(QDate(2027, 1, 3)); };
        // Nine days before 10 January is 1 January, far enough back to be shown as a date instead
        // of an age.
        const Text weekOld = [now] { return NotificationTexts::relativeTime(now.addDays(-9), now); };
        const Text hoursAgo = [now] { return NotificationTexts::relativeTime(now.addSecs(qint64{-3} * 3600), now); };
        const auto bell = [](int unread) { return Text([=] { return AccountTexts::bellHelp(unread); }); };
        const auto trial = [now](int days) {
            return Text([=] { return NotificationTemplates::trialEnding(days, now).title; });
        };
        // The first `failed` entries carry an error and the rest none. With 3 and 1, App 0 fails
        // while App 1 and App 2 succeed, which gives "2 von 3" and names App 0.
        const auto updated = [](int total, int failed) {
            return Text([=] {
                QList<UpdateAllSequence::Outcome> outcomes;
                for (int i = 0; i < total; ++i)
                    outcomes.append({{QStringLiteral("app-%1").arg(i), QStringLiteral("App %1").arg(i)},
                                     i < failed ? std::optional(QStringLiteral("failed")) : std::nullopt});
                return UpdateAllSequence::summary(outcomes);
            });
        };
        const Text category = [] { return AppCategories::title(AppCategory::privacy); };

        QTest::newRow("en: 1 update") << "en" << summary(1) << "1 update available.";
        QTest::newRow("de: 1 update") << "de" << summary(1) << "1 Aktualisierung verfügbar.";
        QTest::newRow("en: 3 updates") << "en" << summary(3) << "3 updates available.";
        QTest::newRow("de: 3 updates") << "de" << summary(3) << "3 Aktualisierungen verfügbar.";
        // Four digits bring in the group separator, so the plural form and the number format are
        // tested in one text.
        QTest::newRow("en: 1,234 updates") << "en" << summary(1234) << "1,234 updates available.";
        QTest::newRow("de: 1.234 updates") << "de" << summary(1234) << "1.234 Aktualisierungen verfügbar.";
        QTest::newRow("en: size") << "en" << size << "1.2 MB";
        QTest::newRow("de: size") << "de" << size << "1,2 MB";
        QTest::newRow("en: count") << "en" << count << "1,234,567";
        QTest::newRow("de: count") << "de" << count << "1.234.567";
        // Qt's C locale leaves out group separators by default, yet the text must have them.
        QTest::newRow("C: count as in English") << "C" << count << "1,234,567";
        QTest::newRow("C: size") << "C" << size << "1.2 MB";
        QTest::newRow("en: date") << "en" << date << "Jan 3, 2027";
        QTest::newRow("de: date") << "de" << date << "3. Jan. 2027";
        QTest::newRow("en: notification of last week") << "en" << weekOld << "Jan 1, 2027";
        QTest::newRow("de: notification of last week") << "de" << weekOld << "1. Jan. 2027";
        QTest::newRow("en: hours ago") << "en" << hoursAgo << "3h ago";
        QTest::newRow("de: hours ago") << "de" << hoursAgo << "vor 3 Std.";
        // English keeps the plural with one, as the bell has always said it.
        QTest::newRow("en: 1 unread") << "en" << bell(1) << "1 unread notification";
        QTest::newRow("de: 1 unread") << "de" << bell(1) << "1 ungelesene Benachrichtigung";
        QTest::newRow("de: 3 unread") << "de" << bell(3) << "3 ungelesene Benachrichtigungen";
        QTest::newRow("en: trial, 1 day") << "en" << trial(1) << "Trial ends in 1 day";
        QTest::newRow("de: trial, 1 day") << "de" << trial(1) << "Testphase endet in 1 Tag";
        QTest::newRow("en: trial, 3 days") << "en" << trial(3) << "Trial ends in 3 days";
        QTest::newRow("de: trial, 3 days") << "de" << trial(3) << "Testphase endet in 3 Tagen";
        QTest::newRow("en: 1 updated") << "en" << updated(1, 0) << "Updated 1 app.";
        QTest::newRow("de: 3 updated") << "de" << updated(3, 0) << "3 Apps aktualisiert.";
        QTest::newRow("de: 2 of 3 updated")
            << "de" << updated(3, 1) << "2 von 3 Apps aktualisiert. Nicht aktualisiert: App 0.";
        QTest::newRow("en: category") << "en" << category << "Privacy";
        QTest::newRow("de: category") << "de" << category << "Datenschutz";
    }
    void texts() {
        using Text = std::function<QString()>;
        QFETCH(QString, language);
        // Must name the same type as the column in texts_data, which is why the alias is repeated
        // here.
        QFETCH(Text, text);
        QFETCH(QString, expected);
        // Has to come before text() is called, since the stored function translates and formats at
        // that moment.
        speak(language);
        QCOMPARE(text(), expected);
    }

    // The first of the desktop's languages that Quorvane speaks wins; English, the language of the
    // sources, needs no catalogue and stops the search.
    void languageChoice_data() {
        QTest::addColumn<QString>("locale");
        // The code of the installed catalogue, empty when none was needed or none was found.
        QTest::addColumn<QString>("installed");
        QTest::addColumn<QString>("signIn");
        QTest::newRow("German") << "de_DE"
                                << "de"
                                << "Anmelden";
        // The country differs from the catalogue's, but the language alone decides.
        QTest::newRow("Austrian German") << "de_AT"
                                         << "de"
                                         << "Anmelden";
        QTest::newRow("English") << "en_GB"
                                 << ""
                                 << "Sign in";
        // Gives the same empty result as English, and the source texts show through.
        QTest::newRow("a language without a catalogue") << "fr_FR"
                                                        << ""
                                                        << "Sign in";
        QTest::newRow("the C locale") << "C"
                                      << ""
                                      << "Sign in";
    }
    void languageChoice() {
        QFETCH(QString, locale);
        QFETCH(QString, installed);
        QFETCH(QString, signIn);
        QCOMPARE(Translations::install(QLocale(locale)), installed);
        // Asks the application itself, which proves that the catalogue is in use and not merely
        // reported. Without a translator, translate returns the source text.
        QCOMPARE(QCoreApplication::translate("AccountTexts", "Sign in"), signIn);
    }
};

QTEST_GUILESS_MAIN(TestTranslations)
#include "tst_translations.moc"
