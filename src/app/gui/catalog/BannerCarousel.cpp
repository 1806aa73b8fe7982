/*
 * Runs a looping strip of banners: which card is selected, when the next one comes and which dots
 * are shown. The selection is kept as an id, so it can survive a new list. Moving on from the last
 * banner selects a clone of the first that follows it, and a delayed jump then swaps the clone for
 * the real card. Selections by the user or the timer meet in selectionDidChange(), which moves the
 * dot window and restarts the rotation. The rotation rests while the jump is pending.
 */
#include "BannerCarousel.h"

#include <algorithm>

BannerCarousel::BannerCarousel(QObject* parent)
    : BannerCarousel(Clock::system(), parent) {}

BannerCarousel::BannerCarousel(Clock& clock, QObject* parent)
    : QObject(parent)
    , m_rotation(clock)
    , m_snap(clock) {}

BannerCarousel::~BannerCarousel() {
    // The pending calls hold `this`.
    m_rotation.cancel();
    m_snap.cancel();
}

bool BannerCarousel::isLoopCloneId(const QString& id) const {
    // An empty list has no first banner to clone, so it is ruled out before the id is asked for.
    return !m_apps.isEmpty() && id == BannerItemModel::loopCloneId(m_apps);
}

// The clone, an empty selection and an id no longer in the list all count as banner 0.
int BannerCarousel::selectedIndex() const {
    if (m_selectedId.isEmpty() || isLoopCloneId(m_selectedId))
        return 0;
    const auto found =
        std::find_if(m_apps.cbegin(), m_apps.cend(), [this](const CatalogApp& app) { return app.id == m_selectedId; });
    return found == m_apps.cend() ? 0 : static_cast<int>(found - m_apps.cbegin());
}

int BannerCarousel::selectedItemIndex() const {
    // Counts cards instead of banners: with 4 banners the clone is card 4, while selectedIndex()
    // gives 0 for it.
    return isLoopCloneId(m_selectedId) ? static_cast<int>(m_apps.size()) : selectedIndex();
}

bool BannerCarousel::isRotationPending() const {
    return m_rotation.isPending();
}

void BannerCarousel::setApps(const QList<CatalogApp>& apps) {
    if (apps == m_apps)
        return;
    // Compares length and order as well as ids. When just the contents of banners change, the
    // selection, the window and the running timer are left alone.
    const bool sameIds = std::equal(apps.cbegin(), apps.cend(), m_apps.cbegin(), m_apps.cend(),
                                    [](const CatalogApp& a, const CatalogApp& b) { return a.id == b.id; });
    m_apps = apps;
    m_items.setApps(apps);
    if (!sameIds) {
        // Runs after `m_apps` is replaced, so a selected clone is kept if its id is also the clone
        // id of the new list.
        const bool keeps =
            !m_selectedId.isEmpty() &&
            (isLoopCloneId(m_selectedId) ||
             std::any_of(apps.cbegin(), apps.cend(), [this](const CatalogApp& app) { return app.id == m_selectedId; }));
        if (keeps) {
            m_lastSelectedIndex = selectedIndex();
            // Passing the same index twice means no movement: the window shifts just when the
            // selection no longer fits in it.
            syncWindow(m_lastSelectedIndex, m_lastSelectedIndex);
        } else {
            m_selectedId = apps.isEmpty() ? QString() : apps.first().id;
            setWindowStart(0);
            m_lastSelectedIndex = 0;
        }
    }
    updateDots();
    Q_EMIT appsChanged();
    Q_EMIT selectionChanged();
    // The cards before the selection may have changed: put the selected one back in place.
    Q_EMIT scrollRequested(selectedItemIndex(), false);
    if (!sameIds)
        restartRotation();
}

void BannerCarousel::setReduceMotion(bool reduce) {
    if (reduce == m_reduceMotion)
        return;
    m_reduceMotion = reduce;
    Q_EMIT reduceMotionChanged();
    // Restarting serves both directions: the old timer is cancelled, and a new one starts if
    // rotation is allowed again. Hovering and hiding work the same way, so the full interval runs
    // anew afterwards.
    restartRotation();
}

void BannerCarousel::setHovering(bool hovering) {
    if (hovering == m_hovering)
        return;
    m_hovering = hovering;
    Q_EMIT hoveringChanged();
    restartRotation();
}

void BannerCarousel::setShown(bool shown) {
    if (shown == m_shown)
        return;
    m_shown = shown;
    if (shown) {
        if (m_selectedId.isEmpty() && !m_apps.isEmpty()) {
            m_selectedId = m_apps.first().id;
            Q_EMIT selectionChanged();
        }
        m_lastSelectedIndex = selectedIndex();
        syncWindow(m_lastSelectedIndex, m_lastSelectedIndex);
        updateDots();
    }
    Q_EMIT shownChanged();
    restartRotation();
}

// Takes a card position, the clone's included. Unlike select() it requests no scroll, so a caller
// that reports where the strip already stands is not sent a scroll in return.
void BannerCarousel::selectItem(int itemIndex) {
    const QList<BannerItemModel::Item>& items = m_items.items();
    if (itemIndex < 0 || itemIndex >= items.size())
        return;
    if (items.at(itemIndex).id != m_selectedId) {
        m_selectedId = items.at(itemIndex).id;
        selectionDidChange();
    }
}

void BannerCarousel::showPrevious() {
    const int index = selectedIndex() - 1;
    // Banner 0 gives -1 and stops: there is no wrap backwards.
    if (index >= 0 && index < m_apps.size() && !isLoopCloneId(m_selectedId))
        select(m_apps.at(index).id, false);
}

void BannerCarousel::showNext() {
    if (m_apps.size() < 2 || isLoopCloneId(m_selectedId))
        return;
    if (selectedIndex() < m_apps.size() - 1)
        select(m_apps.at(selectedIndex() + 1).id, false);
    else
        moveForwardToFirstViaClone();
}

void BannerCarousel::selectDot(int position) {
    // Dots count from the window's start: with the window at 3, dot 2 stands for banner 5.
    const int index = position + m_windowStart;
    if (position >= 0 && index < m_apps.size())
        select(m_apps.at(index).id, false);
}

void BannerCarousel::showBanner(int index) {
    if (index >= 0 && index < m_apps.size())
        select(m_apps.at(index).id, true);
}

void BannerCarousel::select(const QString& id, bool animated) {
    if (id == m_selectedId)
        return;
    // Set before the scroll is requested, because selectedItemIndex() reads it.
    m_selectedId = id;
    Q_EMIT scrollRequested(selectedItemIndex(), animated);
    selectionDidChange();
}

void BannerCarousel::selectionDidChange() {
    // Returns without touching `m_lastSelectedIndex`. After a move on from the last banner it
    // still names that one, so the later jump to banner 0 is recognised as a wrap and the window
    // starts over.
    if (isLoopCloneId(m_selectedId)) {
        // The first dot is already active: the clone counts as banner 0.
        Q_EMIT selectionChanged();
        snapFromLoopCloneToFirst();
        return;
    }
    if (m_snappingLoop) {
        // Scrolled away from the clone before it was replaced: nothing left to replace.
        m_snap.cancel();
        m_snappingLoop = false;
    }
    // Needs the previous index, so it runs before that is overwritten in the next step.
    syncWindow(selectedIndex(), m_lastSelectedIndex);
    m_lastSelectedIndex = selectedIndex();
    updateDots();
    Q_EMIT selectionChanged();
    restartRotation();
}

// Finds the first banner that has a dot. Take 10 banners, 5 dots and a window at 0, which ends at
// 4. Stepping from 3 to 4 gives 4, a step back to 3 then gives 3, and a jump from 0 to 9 gives 9 -
// 5 + 1 = 5.
int BannerCarousel::windowStartFor(int target, int previous, int windowStart, int bannerCount, int maxDots) {
    const int n = bannerCount;
    if (n <= 0)
        return 0;
    // The clamps cover an index or a window left over from a longer list.
    target = std::clamp(target, 0, n - 1);
    const int start = std::clamp(windowStart, 0, n - 1);
    const int visible = std::max(1, std::min(n - start, maxDots));
    const int end = start + visible - 1;
    if (previous == n - 1 && target == 0)
        return 0;
    if (target < start)
        return target;
    // A forward move onto or past the last dot turns the window over, so that the target becomes
    // its first dot. The last banner is excepted, as no others would follow it.
    if (previous < target && target < n - 1 && target >= end)
        return target;
    // Reached for the last banner or for a move that does not go forward: the target gets the last
    // dot.
    if (target > end)
        return std::max(0, target - maxDots + 1);
    return start;
}

void BannerCarousel::syncWindow(int target, int previous) {
    setWindowStart(windowStartFor(target, previous, m_windowStart, static_cast<int>(m_apps.size()), maxVisibleDots));
}

void BannerCarousel::setWindowStart(int start) {
    if (start == m_windowStart)
        return;
    m_windowStart = start;
    Q_EMIT windowStartChanged();
}

void BannerCarousel::updateDots() {
    m_dots.setDots(BannerDotModel::dotsFor(static_cast<int>(m_apps.size()), m_windowStart, selectedIndex(),
                                           showsDots() ? maxVisibleDots : 0));
}

void BannerCarousel::advanceAutoRotate() {
    if (m_apps.size() < 2)
        return;
    if (selectedIndex() < m_apps.size() - 1)
        select(m_apps.at(selectedIndex() + 1).id, true);
    else
        moveForwardToFirstViaClone();
}

void BannerCarousel::moveForwardToFirstViaClone() {
    // Going on to the clone keeps the strip moving forward instead of running back across all the
    // cards.
    select(BannerItemModel::loopCloneId(m_apps), true);
}

void BannerCarousel::snapFromLoopCloneToFirst() {
    if (m_apps.isEmpty())
        return;
    // Set before restartRotation(), which then cancels the timer without starting another.
    m_snappingLoop = true;
    restartRotation();
    // With reduced motion there is no scroll to wait for, but the jump still comes after this change.
    const auto wait = m_reduceMotion ? std::chrono::milliseconds(0) : wrapAnimationDuration;
    m_snap.start(wait, [this] {
        // Cleared before select(), so that selectionDidChange() does not cancel this call as an
        // outdated jump and the rotation can start again.
        m_snappingLoop = false;
        if (m_apps.isEmpty())
            return;
        // The clone and the first card look the same, so the jump does not show; the window
        // starts over as after any wrap to the first banner.
        select(m_apps.first().id, false);
    });
}

// Cancelling first leaves at most one advance pending. The timer is not renewed by itself: each
// advance changes the selection, which leads back here.
void BannerCarousel::restartRotation() {
    m_rotation.cancel();
    const auto mayRotate = [this] {
        return m_shown && m_apps.size() >= 2 && !m_reduceMotion && !m_hovering && !m_snappingLoop;
    };
    if (!mayRotate())
        return;
    // The conditions are tested again when the time is up, since they are what allows the advance
    // at that moment.
    m_rotation.start(autoRotateInterval, [this, mayRotate] {
        if (mayRotate())
            advanceAutoRotate();
    });
}
