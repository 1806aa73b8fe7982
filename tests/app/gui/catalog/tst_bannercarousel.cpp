/*
 * Drives a banner carousel on a hand-stepped clock and checks which banner is selected, which dots
 * show and which scrolls it requests. A fixture fills the carousel, marks it shown and watches
 * both of its models while the cases step, select, hover or swap the list. Advancing the clock
 * tests the 450 ms snap off the loop clone and the 5 s rotation to the millisecond, without real
 * waiting. Three kinds of position must not be mixed: the banner index, the item index, which also
 * counts the clone at the end, and the dot position inside the visible window.
 */
#include "ManualClock.h"
#include "gui/catalog/BannerCarousel.h"
#include "gui/catalog/FeaturedHero.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTest>

namespace {
// Ids count up from 0, so banners(3) gives b0, b1 and b2; the tests recognise a selection by these
// ids.
QList<CatalogApp> banners(int count, const QString& prefix = u"b"_qs) {
    QList<CatalogApp> apps;
    for (int i = 0; i < count; ++i) {
        CatalogApp app;
        app.id = prefix + QString::number(i);
        app.name = u"App "_qs + QString::number(i);
        apps.append(app);
    }
    return apps;
}

using namespace std::chrono_literals;

// Members are built in this order and destroyed in reverse. The carousel takes the clock in its
// constructor and the testers take models the carousel hands out, so moving the clock below the
// carousel would pass an object that is not built yet.
struct Carousel {
    ManualClock clock;
    BannerCarousel carousel{clock};
    // The testers attach before the first setApps, so they check that filling too; in this mode a
    // broken model contract fails the running test.
    QAbstractItemModelTester items{carousel.items(), QAbstractItemModelTester::FailureReportingMode::QtTest};
    QAbstractItemModelTester dots{carousel.dots(), QAbstractItemModelTester::FailureReportingMode::QtTest};

    explicit Carousel(int count) {
        carousel.setApps(banners(count));
        // Rotation needs a shown carousel; offScreenNothingRotates takes this back.
        carousel.setShown(true);
    }
    // "3-6": the banners whose dots show, 1-based as the labels read.
    QString dotWindow() {
        const auto& shown = carousel.dots()->dots();
        if (shown.isEmpty())
            return {};
        // bannerIndex counts from 0, so a first dot of 2 and a last dot of 5 read "3-6".
        return QStringLiteral("%1-%2").arg(shown.first().bannerIndex + 1).arg(shown.last().bannerIndex + 1);
    }
};
} // namespace

class TestBannerCarousel : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void windowRules_data() {
        QTest::addColumn<int>("target");
        QTest::addColumn<int>("previous");
        QTest::addColumn<int>("windowStart");
        QTest::addColumn<int>("expected");
        // Seven banners, four dots.
        QTest::newRow("forward inside the window") << 1 << 0 << 0 << 0;
        // The window 0 to 3 has banner 3 as its last dot; stepping forward onto it makes it the
        // first dot, so the start becomes 3.
        QTest::newRow("forward onto the last visible dot") << 3 << 2 << 0 << 3;
        // Banner 6 is the last dot here too, but starting at 6 would leave a single dot. The last
        // start with a full row is 7 - 4 = 3, so the window stays.
        QTest::newRow("forward onto the final banner keeps the window") << 6 << 5 << 3 << 3;
        QTest::newRow("wrap to the first resets") << 0 << 6 << 3 << 0;
        // Going back past the left edge shifts the window just far enough that the target becomes
        // its first dot.
        QTest::newRow("back left of the window") << 2 << 3 << 3 << 2;
        QTest::newRow("jump past the window, final banner") << 6 << 0 << 0 << 3;
        QTest::newRow("jump back inside the window") << 4 << 5 << 3 << 3;
        // 40 counts as the last index, 6, and then ends like the jump to the final banner above.
        QTest::newRow("target clamped into the list") << 40 << 0 << 0 << 3;
        // Nothing moves here, as target and previous are both 6. The start 9 is brought down to
        // the last index, 6, and not to the last full window at 3.
        QTest::newRow("start clamped into the list") << 6 << 6 << 9 << 6;
    }

    void windowRules() {
        QFETCH(int, target);
        QFETCH(int, previous);
        QFETCH(int, windowStart);
        QFETCH(int, expected);
        QCOMPARE(BannerCarousel::windowStartFor(target, previous, windowStart, 7, 4), expected);
    }

    // Stepping through seven banners: 1–4, at banner 4 the dots read 4–7, the wrap resets to 1–4,
    // and stepping back from 4 to 3 shows 3–6.
    void workedExample() {
        Carousel c(7);
        QStringList seen;
        for (int step = 0; step < 7; ++step) {
            // The window is read before the move, so the first entry belongs to banner 1 and the
            // seventh showNext goes from the last banner onto the clone.
            seen.append(c.dotWindow());
            c.carousel.showNext();
            // 450 ms lets the snap off the clone finish. It is far below the 5 s rotation wait,
            // which restarts on a change, so no automatic turn slips in.
            c.clock.advance(450ms);
        }
        QCOMPARE(seen, (QStringList{u"1-4"_qs, u"1-4"_qs, u"1-4"_qs, u"4-7"_qs, u"4-7"_qs, u"4-7"_qs, u"4-7"_qs}));
        QCOMPARE(c.carousel.selectedId(), u"b0"_qs);
        QCOMPARE(c.dotWindow(), u"1-4"_qs);
        // selectDot counts inside the window. That starts at 0 here, so dot 3 is banner index 3,
        // the last visible one, and the window moves on to start 3.
        c.carousel.selectDot(3);
        QCOMPARE(c.dotWindow(), u"4-7"_qs);
        c.carousel.showPrevious();
        QCOMPARE(c.carousel.selectedIndex(), 2);
        QCOMPARE(c.dotWindow(), u"3-6"_qs);
        const auto& dots = c.carousel.dots()->dots();
        QCOMPARE(dots.at(0).accessibleName, u"Banner 3 of 7"_qs);
        QVERIFY(dots.at(0).isActive);
        QVERIFY(!dots.at(1).isActive);
        // The third dot of the window that starts at banner 4.
        Carousel d(7);
        d.carousel.selectDot(3);
        QCOMPARE(d.dotWindow(), u"4-7"_qs);
        QCOMPARE(d.carousel.dots()->dots().at(2).accessibleName, u"Banner 6 of 7"_qs);
    }

    void itemsAndButtons_data() {
        QTest::addColumn<int>("count");
        QTest::addColumn<QStringList>("items");
        QTest::addColumn<bool>("showsDots");
        QTest::addColumn<bool>("showsNext");
        QTest::newRow("none") << 0 << QStringList{} << false << false;
        QTest::newRow("one: no clone, no dots") << 1 << QStringList{u"b0"_qs} << false << false;
        // The clone stands for the first banner under an id of its own. It comes last, so that
        // moving on from the last banner scrolls forward instead of back across the list.
        QTest::newRow("two: the clone follows")
            << 2 << QStringList{u"b0"_qs, u"b1"_qs, u"b0__bannerLoop"_qs} << true << true;
    }

    void itemsAndButtons() {
        QFETCH(int, count);
        QFETCH(QStringList, items);
        QFETCH(bool, showsDots);
        QFETCH(bool, showsNext);
        Carousel c(count);
        QStringList ids;
        for (const auto& item : c.carousel.items()->items())
            ids.append(item.id);
        QCOMPARE(ids, items);
        QCOMPARE(c.carousel.showsDots(), showsDots);
        // A lone banner has no dots at all, so 0 is expected there and not 1.
        QCOMPARE(c.carousel.dots()->rowCount(), showsDots ? std::min(count, 4) : 0);
        QCOMPARE(c.carousel.showsNext(), showsNext);
        QVERIFY(!c.carousel.showsPrevious());
        QCOMPARE(c.carousel.isRotationPending(), count >= 2);
    }

    // Two banners: from the second, "next" scrolls onto the clone, and 0.45 seconds later the
    // selection is the first banner, without an animated scroll, and "previous" is hidden.
    void wrapThroughTheClone() {
        Carousel c(2);
        // Made after the fixture, so scrolls from the first filling are not recorded. The
        // arguments are the item index and whether the scroll is animated.
        QSignalSpy scrolls(&c.carousel, &BannerCarousel::scrollRequested);
        c.carousel.showNext();
        QCOMPARE(c.carousel.selectedIndex(), 1);
        QVERIFY(c.carousel.showsPrevious());
        c.carousel.showNext();
        QCOMPARE(c.carousel.selectedId(), u"b0__bannerLoop"_qs);
        QCOMPARE(c.carousel.selectedItemIndex(), 2);
        // On the clone the two indexes part: item 2 is its place in the list, banner 0 the one it
        // stands for.
        QCOMPARE(c.carousel.selectedIndex(), 0);
        QVERIFY(!c.carousel.showsNext());
        QVERIFY(!c.carousel.showsPrevious());
        QVERIFY(c.carousel.isSnappingLoop());
        QVERIFY(!c.carousel.isRotationPending());
        QCOMPARE(scrolls.last(), (QVariantList{2, true}));
        // 449 ms must change nothing and one more must snap, which pins the delay to 450 ms.
        c.clock.advance(449ms);
        QCOMPARE(c.carousel.selectedItemIndex(), 2);
        c.clock.advance(1ms);
        QCOMPARE(c.carousel.selectedId(), u"b0"_qs);
        QCOMPARE(scrolls.last(), (QVariantList{0, false}));
        QVERIFY(!c.carousel.isSnappingLoop());
        QVERIFY(!c.carousel.showsPrevious());
        QVERIFY(c.carousel.isRotationPending());
    }

    // A hand scroll back off the clone before it is replaced leaves the selection where it went.
    void leavingTheCloneCancelsTheSnap() {
        Carousel c(3);
        c.carousel.selectItem(3);
        QVERIFY(c.carousel.isSnappingLoop());
        c.carousel.selectItem(2);
        // 1 s is past the snap but short of the 5 s rotation, so b2 stays selected only if the
        // snap was cancelled.
        c.clock.advance(1s);
        QCOMPARE(c.carousel.selectedId(), u"b2"_qs);
        QVERIFY(!c.carousel.isSnappingLoop());
    }

    void rotation() {
        Carousel c(3);
        QSignalSpy scrolls(&c.carousel, &BannerCarousel::scrollRequested);
        c.clock.advance(4999ms);
        QCOMPARE(c.carousel.selectedIndex(), 0);
        c.clock.advance(1ms);
        QCOMPARE(c.carousel.selectedIndex(), 1);
        QCOMPARE(scrolls.last(), (QVariantList{1, true}));

        // Every change restarts the wait: a hand scroll at 3 s moves the next turn to 8 s.
        c.clock.advance(3s);
        c.carousel.selectItem(2);
        c.clock.advance(4s);
        // 7 s have passed since the last turn; without the restart the carousel would have moved
        // on after 5.
        QCOMPARE(c.carousel.selectedIndex(), 2);
        // The last banner moves on through the clone to the first.
        c.clock.advance(1s);
        QCOMPARE(c.carousel.selectedItemIndex(), 3);
        c.clock.advance(450ms);
        QCOMPARE(c.carousel.selectedId(), u"b0"_qs);
        // The full 5 s count from the snap, since no rotation is pending while the clone is
        // selected.
        c.clock.advance(5s);
        QCOMPARE(c.carousel.selectedIndex(), 1);
    }

    void hoverPausesRotation() {
        Carousel c(3);
        c.clock.advance(4s);
        c.carousel.setHovering(true);
        c.clock.advance(20s);
        QCOMPARE(c.carousel.selectedIndex(), 0);
        c.carousel.setHovering(false);
        // Leaving starts a whole new wait. If the 4 s before the hover still counted, the turn
        // would come after 1 s.
        c.clock.advance(4999ms);
        QCOMPARE(c.carousel.selectedIndex(), 0);
        c.clock.advance(1ms);
        QCOMPARE(c.carousel.selectedIndex(), 1);
    }

    void offScreenNothingRotates() {
        Carousel c(3);
        c.carousel.setShown(false);
        c.clock.advance(20s);
        QCOMPARE(c.carousel.selectedIndex(), 0);
    }

    // With reduced motion nothing moves by itself, and a manual wrap lands on the first banner
    // without the 0.45-second wait.
    void reduceMotion() {
        Carousel c(3);
        c.carousel.setReduceMotion(true);
        c.clock.advance(60s);
        QCOMPARE(c.carousel.selectedIndex(), 0);
        c.carousel.selectDot(2);
        c.carousel.showNext();
        QCOMPARE(c.carousel.selectedItemIndex(), 3);
        // Even without a delay the snap is left to the clock: the clone is still selected after
        // showNext, and a step of 0 ms fires it.
        c.clock.advance(0ms);
        QCOMPARE(c.carousel.selectedId(), u"b0"_qs);
        QVERIFY(!c.carousel.isRotationPending());
    }

    void newShelfKeepsOrResets_data() {
        QTest::addColumn<QStringList>("newIds");
        QTest::addColumn<QString>("selected");
        QTest::addColumn<QString>("window");
        // b5 moves from index 5 to 6, and the last full window, 4-7, still holds it.
        QTest::newRow("still listed, at another place")
            << QStringList{u"x"_qs, u"b0"_qs, u"b1"_qs, u"b2"_qs, u"b3"_qs, u"b4"_qs, u"b5"_qs} << u"b5"_qs
            << u"4-7"_qs;
        QTest::newRow("gone: the first banner") << QStringList{u"x"_qs, u"y"_qs, u"b4"_qs} << u"x"_qs << u"1-3"_qs;
        QTest::newRow("empty") << QStringList{} << QString() << QString();
    }

    void newShelfKeepsOrResets() {
        QFETCH(QStringList, newIds);
        QFETCH(QString, selected);
        QFETCH(QString, window);
        Carousel c(7);
        // Dot 3 moves the window to start 3, so dot 2 then means 3 + 2 = 5, which is b5.
        c.carousel.selectDot(3);
        c.carousel.selectDot(2);
        QCOMPARE(c.carousel.selectedId(), u"b5"_qs);
        QList<CatalogApp> apps;
        for (const QString& id : newIds) {
            CatalogApp app;
            app.id = id;
            apps.append(app);
        }
        QSignalSpy scrolls(&c.carousel, &BannerCarousel::scrollRequested);
        c.carousel.setApps(apps);
        QCOMPARE(c.carousel.selectedId(), selected);
        QCOMPARE(c.dotWindow(), window);
        // A new list is jumped to without animation, whether the selection was kept or reset.
        QCOMPARE(scrolls.last(), (QVariantList{c.carousel.selectedItemIndex(), false}));
    }

    void invalidMovesAreIgnored() {
        Carousel c(3);
        c.carousel.showPrevious();
        c.carousel.selectDot(7);
        c.carousel.selectDot(-1);
        c.carousel.selectItem(9);
        // 3 is the clone's item index but no banner index, so showBanner ignores it although
        // selectItem would take it.
        c.carousel.showBanner(3);
        c.carousel.showBanner(-1);
        QCOMPARE(c.carousel.selectedId(), u"b0"_qs);
    }

    // The keyboard's moves go to any banner, past the dot window, and glide there.
    void showBannerByIndex() {
        Carousel c(7);
        QSignalSpy scrolls(&c.carousel, &BannerCarousel::scrollRequested);
        c.carousel.showBanner(6);
        QCOMPARE(c.carousel.selectedId(), u"b6"_qs);
        QCOMPARE(c.dotWindow(), u"4-7"_qs);
        QCOMPARE(scrolls.last(), (QVariantList{6, true}));
        c.carousel.showBanner(0);
        QCOMPARE(c.carousel.selectedId(), u"b0"_qs);
        QCOMPARE(c.dotWindow(), u"1-4"_qs);
        QCOMPARE(scrolls.size(), 2);
    }

    void heroTexts() {
        CatalogApp app;
        app.id = u"frame"_qs;
        app.name = u"Frame"_qs;
        app.tagline = u"Window layouts"_qs;
        app.ratingPercent = 96;
        app.platform = u"Linux"_qs;
        // Without hero texts the tagline serves as headline and the caption is built from the
        // name; once set, the hero texts replace both.
        QCOMPARE(FeaturedHero::headline(app), u"Window layouts"_qs);
        QCOMPARE(FeaturedHero::caption(app), u"Discover Frame on Quorvane →"_qs);
        QCOMPARE(FeaturedHero::ratingLine(app), u"96 % of members like it · Linux"_qs);
        QCOMPARE(FeaturedHero::backgroundColors(app).size(), 2);
        QCOMPARE(FeaturedHero::heightForWidth(920), 300.0);
        app.heroHeadline = u"Tile every window"_qs;
        app.heroCaption = u"New this week"_qs;
        QCOMPARE(FeaturedHero::headline(app), u"Tile every window"_qs);
        QCOMPARE(FeaturedHero::caption(app), u"New this week"_qs);
    }

    void bannerSources_data() {
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("isImage");
        QTest::newRow("none") << QString() << false;
        QTest::newRow("https") << u"https://cdn.example/b.png"_qs << true;
        QTest::newRow("relative") << u"banners/b.png"_qs << false;
        QTest::newRow("not an address") << u"http://exa mple/%zz"_qs << false;
    }

    void bannerSources() {
        QFETCH(QString, address);
        QFETCH(bool, isImage);
        CatalogApp app;
        // A null address leaves the field as a new CatalogApp has it, the case of an app without a
        // banner.
        if (!address.isNull())
            app.bannerImageUrl = address;
        QCOMPARE(!FeaturedHero::bannerSource(app).isEmpty(), isImage);
    }
};

QTEST_GUILESS_MAIN(TestBannerCarousel)
#include "tst_bannercarousel.moc"
