#include "theme/Contrast.h"
#include "theme/ShelfTheme.h"

#include <QTest>

Q_DECLARE_METATYPE(Rgba)

namespace {
constexpr Rgba opaqueWhite = ShelfTheme::primaryText;

// An unread notification card: its kind's colour as the card's first stop tints it, over the
// surface (the card's lightest stop, where its first line sits).
Rgba unreadCard(const Rgba& kind) {
    return Contrast::over(kind.withAlpha(ShelfTheme::UnreadTint::cardFill), ShelfTheme::surface);
}

// The carousel's page-dot capsule over the background.
Rgba dotTrack() {
    return Contrast::over(ShelfTheme::trackFill, ShelfTheme::background);
}
} // namespace

// Every pair of a text or a control's outline and what is drawn behind it, as the screens draw
// them from the theme, against WCAG 2.2 AA: 4.5 : 1 for text, 3 : 1 for a boundary.
class TestThemeContrast : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void ratioMatchesKnownValues_data() {
        QTest::addColumn<Rgba>("foreground");
        QTest::addColumn<Rgba>("background");
        QTest::addColumn<double>("expected");
        QTest::newRow("black on white") << Rgba{0, 0, 0, 1} << opaqueWhite << 21.0;
        QTest::newRow("same colour") << ShelfTheme::surface << ShelfTheme::surface << 1.0;
        // The fault this table was written for: the old blue title on the light capsule.
        QTest::newRow("#007aff on #e6e6e6") << Rgba{0, 0.48, 1.0, 1} << ShelfTheme::capsule << 3.19;
        QTest::newRow("translucent white is laid over first") << opaqueWhite.withAlpha(0.5) << Rgba{0, 0, 0, 1} << 5.28;
    }

    void ratioMatchesKnownValues() {
        QFETCH(Rgba, foreground);
        QFETCH(Rgba, background);
        QFETCH(double, expected);
        QVERIFY2(qAbs(Contrast::ratio(foreground, background) - expected) < 0.01,
                 qPrintable(QString::number(Contrast::ratio(foreground, background))));
        QCOMPARE(Contrast::ratio(background, background), 1.0);
    }

    void pairs_data() {
        QTest::addColumn<Rgba>("foreground");
        QTest::addColumn<Rgba>("background");
        QTest::addColumn<double>("minimum");
        using namespace ShelfTheme;
        const double text = Contrast::text;
        const double boundary = Contrast::boundary;

        for (const auto& [name, surfaceColor] :
             {std::pair{"background", background}, std::pair{"sidebar", sidebar}, std::pair{"surface", surface},
              std::pair{"surface elevated", surfaceElevated}}) {
            QTest::addRow("white on %s", name) << opaqueWhite << surfaceColor << text;
            QTest::addRow("secondary text on %s", name) << secondaryText << surfaceColor << text;
            QTest::addRow("tertiary text on %s", name) << tertiaryText << surfaceColor << text;
            QTest::addRow("accent link on %s", name) << accent << surfaceColor << text;
            QTest::addRow("attention status on %s", name) << attention << surfaceColor << text;
            QTest::addRow("destructive title on %s", name) << destructiveText << surfaceColor << text;
        }

        // The shelf's capsule: "Install", "Open", "Update", "Sign in"; "Coming soon" in grey.
        QTest::newRow("capsule title") << capsuleLabel << capsule << text;
        QTest::newRow("coming-soon capsule title") << capsuleMutedLabel << capsule << text;
        QTest::newRow("capsule on background") << capsule << background << boundary;
        QTest::newRow("capsule on surface") << capsule << surface << boundary;

        // White titles on the filled buttons: the update rows, the prompts' main action.
        QTest::newRow("white on action fill") << opaqueWhite << actionFill << text;
        QTest::newRow("action fill on background") << actionFill << background << boundary;
        QTest::newRow("action fill on surface") << actionFill << surface << boundary;

        // The remove sheet's button.
        QTest::newRow("white on destructive fill") << opaqueWhite << destructiveFill << text;
        QTest::newRow("destructive fill on surface") << destructiveFill << surface << boundary;

        // Notification cards: the kind label and the time on an unread card.
        for (const auto& [name, kind] :
             {std::pair{"client update", accent}, std::pair{"app update", sky}, std::pair{"new app", violetText},
              std::pair{"membership", membership}, std::pair{"shelf news", trial}}) {
            QTest::addRow("%s label on its unread card", name) << kind << unreadCard(kind) << text;
            QTest::addRow("secondary text on an unread %s card", name) << secondaryText << unreadCard(kind) << text;
        }

        // The membership chip's subtitle on either end of its fill.
        for (const auto& [name, fill] :
             {std::pair{"membership", membershipPillFill}, std::pair{"trial", trialPillFill}}) {
            QTest::addRow("secondary text on the %s chip's first stop", name) << secondaryText << fill.from << text;
            QTest::addRow("secondary text on the %s chip's last stop", name) << secondaryText << fill.to << text;
        }

        // The offline bar: its text in the trial colour on its own tint.
        QTest::newRow("offline bar text") << trial << Contrast::over(offlineWash, background) << text;

        // Outlines that alone show where a control is.
        QTest::newRow("inactive page dot") << controlBorder << dotTrack() << boundary;
        QTest::newRow("search field outline") << controlBorder << sidebar << boundary;
        QTest::newRow("focus ring on background") << accent << background << boundary;
        QTest::newRow("focus ring on surface") << accent << surface << boundary;
    }

    void pairs() {
        QFETCH(Rgba, foreground);
        QFETCH(Rgba, background);
        QFETCH(double, minimum);
        const double ratio = Contrast::ratio(foreground, background);
        QVERIFY2(ratio >= minimum,
                 qPrintable(QStringLiteral("%1 : 1, needs %2 : 1").arg(ratio, 0, 'f', 2).arg(minimum)));
    }
};

QTEST_GUILESS_MAIN(TestThemeContrast)
#include "tst_themecontrast.moc"
