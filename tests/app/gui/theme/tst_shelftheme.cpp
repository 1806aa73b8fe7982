/*
 * Checks the theme objects that QML sees against the ShelfTheme colours and the metrics list. The
 * palette and metric tests expand the lists' own macros, so a new entry gets a row without an edit
 * here, and the row's tag doubles as the property name looked up through the meta-object. The
 * colour test calls notificationColor directly with a kind and a tint. Each test builds its own
 * theme or metrics object, so the order of the tests does not matter.
 */
#include "gui/theme/Colors.h"
#include "gui/theme/Metrics.h"
#include "gui/theme/ShelfThemeQml.h"
#include "theme/ShelfTheme.h"

#include <QMetaProperty>
#include <QTest>

using Tint = ShelfThemeQml::Tint;

// The window's theme: every palette entry and every metric reaches QML as defined, and a
// notification's kind picks its colours there, not in the list model.
class TestShelfTheme : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void everyPaletteEntryIsAProperty_data() {
        QTest::addColumn<QColor>("expected");
// The expected colour is read from the ShelfTheme constant, not from the macro's value argument.
#define QUORVANE_TEST_ROW(name, value) QTest::newRow(#name) << toQColor(ShelfTheme::name);
        QUORVANE_SHELF_PALETTE(QUORVANE_TEST_ROW)
#undef QUORVANE_TEST_ROW
    }

    void everyPaletteEntryIsAProperty() {
        QFETCH(QColor, expected);
        const ShelfThemeQml theme;
        const QMetaObject* meta = theme.metaObject();
        // indexOfProperty gives -1 for an unknown name, so the index is checked before it is used.
        const int index = meta->indexOfProperty(QTest::currentDataTag());
        QVERIFY2(index >= 0, "no property of that name");
        const QMetaProperty property = meta->property(index);
        // QML can bind to a constant property without a notify signal.
        QVERIFY(property.isConstant());
        QCOMPARE(property.read(&theme).value<QColor>(), expected);
    }

    void everyMetricIsAProperty_data() {
        QTest::addColumn<int>("expected");
#define QUORVANE_TEST_ROW(name, points) QTest::newRow(#name) << (points);
        QUORVANE_METRICS(QUORVANE_TEST_ROW)
#undef QUORVANE_TEST_ROW
    }

    void everyMetricIsAProperty() {
        QFETCH(int, expected);
        const Metrics metrics;
        const int index = metrics.metaObject()->indexOfProperty(QTest::currentDataTag());
        QVERIFY2(index >= 0, "no property of that name");
        const QMetaProperty property = metrics.metaObject()->property(index);
        QVERIFY(property.isConstant());
        QCOMPARE(property.read(&metrics).toInt(), expected);
    }

    void notificationColours_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<Tint>("tint");
        QTest::addColumn<QColor>("expected");
        using namespace ShelfTheme;
        // Each pair gives three rows: appUpdate expects sky itself, then sky at the cardFill
        // alpha, then sky at the cardEdge alpha.
        for (const auto& [kind, accentColor] :
             {std::pair{"clientUpdate", accent}, std::pair{"appUpdate", sky}, std::pair{"appAvailable", violetText},
              std::pair{"membership", membership}, std::pair{"shelfNews", trial}}) {
            QTest::addRow("%s accent", kind) << QString::fromLatin1(kind) << Tint::Accent << toQColor(accentColor);
            QTest::addRow("%s card fill", kind)
                << QString::fromLatin1(kind) << Tint::CardFill << toQColor(accentColor.withAlpha(UnreadTint::cardFill));
            QTest::addRow("%s card edge", kind)
                << QString::fromLatin1(kind) << Tint::CardEdge << toQColor(accentColor.withAlpha(UnreadTint::cardEdge));
        }
        // The tile alphas are literals here, so a change to the gradient in the theme has to be
        // repeated in these two rows.
        QTest::newRow("tile top") << u"appUpdate"_qs << Tint::TileTop << toQColor(sky.withAlpha(0.35));
        QTest::newRow("tile bottom") << u"appUpdate"_qs << Tint::TileBottom << toQColor(sky.withAlpha(0.12));
        // A kind written by a newer client: drawn, in the neutral colour, rather than in black.
        QTest::newRow("unknown kind") << u"somethingNew"_qs << Tint::Accent << toQColor(secondaryText);
        QTest::newRow("unknown kind, tinted")
            << u"somethingNew"_qs << Tint::CardFill << toQColor(secondaryText.withAlpha(UnreadTint::cardFill));
        // A null kind takes the same fallback as an unknown one.
        QTest::newRow("no kind") << QString() << Tint::Accent << toQColor(secondaryText);
    }

    void notificationColours() {
        QFETCH(QString, kind);
        QFETCH(Tint, tint);
        QFETCH(QColor, expected);
        QCOMPARE(ShelfThemeQml().notificationColor(kind, tint), expected);
    }
};

QTEST_GUILESS_MAIN(TestShelfTheme)
#include "tst_shelftheme.moc"
