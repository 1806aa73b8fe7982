#pragma once

#include "BannerDotModel.h"
#include "BannerItemModel.h"
#include "DelayedCall.h"
#include "catalog/CatalogApp.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

#include <chrono>

// The state of the promotional banner carousel: which card is selected, which page dots show, and
// the automatic rotation. The view scrolls where `scrollRequested` says and reports the card that
// a hand scroll settled on with `selectItem`.
class BannerCarousel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QList<CatalogApp> apps READ apps WRITE setApps NOTIFY appsChanged)
    Q_PROPERTY(bool reduceMotion READ reduceMotion WRITE setReduceMotion NOTIFY reduceMotionChanged)
    Q_PROPERTY(bool hovering READ isHovering WRITE setHovering NOTIFY hoveringChanged)
    // The carousel is on screen; off screen nothing rotates.
    Q_PROPERTY(bool shown READ isShown WRITE setShown NOTIFY shownChanged)
    Q_PROPERTY(BannerItemModel* items READ items CONSTANT)
    Q_PROPERTY(BannerDotModel* dots READ dots CONSTANT)
    Q_PROPERTY(int selectedIndex READ selectedIndex NOTIFY selectionChanged)
    Q_PROPERTY(int selectedItemIndex READ selectedItemIndex NOTIFY selectionChanged)
    Q_PROPERTY(int windowStart READ windowStart NOTIFY windowStartChanged)
    Q_PROPERTY(int bannerCount READ bannerCount NOTIFY appsChanged)
    Q_PROPERTY(bool showsDots READ showsDots NOTIFY appsChanged)
    Q_PROPERTY(bool showsPrevious READ showsPrevious NOTIFY selectionChanged)
    Q_PROPERTY(bool showsNext READ showsNext NOTIFY selectionChanged)

public:
    static constexpr int maxVisibleDots = 4;
    static constexpr std::chrono::milliseconds autoRotateInterval{5000};
    static constexpr std::chrono::milliseconds wrapAnimationDuration{450};

    explicit BannerCarousel(QObject* parent = nullptr);
    // Rotates and snaps on `clock`.
    explicit BannerCarousel(Clock& clock, QObject* parent = nullptr);
    ~BannerCarousel() override;

    const QList<CatalogApp>& apps() const { return m_apps; }
    void setApps(const QList<CatalogApp>& apps);
    bool reduceMotion() const { return m_reduceMotion; }
    void setReduceMotion(bool reduce);
    bool isHovering() const { return m_hovering; }
    void setHovering(bool hovering);
    bool isShown() const { return m_shown; }
    void setShown(bool shown);

    BannerItemModel* items() { return &m_items; }
    BannerDotModel* dots() { return &m_dots; }
    const QString& selectedId() const { return m_selectedId; }
    int selectedIndex() const;
    int selectedItemIndex() const;
    int windowStart() const { return m_windowStart; }
    bool isLoopCloneId(const QString& id) const;
    int bannerCount() const { return static_cast<int>(m_apps.size()); }
    bool showsDots() const { return m_apps.size() >= 2; }
    bool showsPrevious() const { return selectedIndex() >= 1 && !isLoopCloneId(m_selectedId); }
    bool showsNext() const { return m_apps.size() >= 2 && !isLoopCloneId(m_selectedId); }
    bool isSnappingLoop() const { return m_snappingLoop; }
    bool isRotationPending() const;

    // The dot window's new start for a move from `previous` to `target`.
    static int windowStartFor(int target, int previous, int windowStart, int bannerCount, int maxDots);

    // A hand scroll settled on card `itemIndex` (the clone included).
    Q_INVOKABLE void selectItem(int itemIndex);
    Q_INVOKABLE void showPrevious();
    Q_INVOKABLE void showNext();
    // The dot at position `position` of the window.
    Q_INVOKABLE void selectDot(int position);
    // Banner `index` (0 to bannerCount - 1), scrolled to as a move of the keyboard's is.
    Q_INVOKABLE void showBanner(int index);

Q_SIGNALS:
    void appsChanged();
    void reduceMotionChanged();
    void hoveringChanged();
    void shownChanged();
    void selectionChanged();
    void windowStartChanged();
    // Scroll to card `itemIndex`, animated (0.45 seconds, ease in and out) or at once.
    void scrollRequested(int itemIndex, bool animated);

private:
    void select(const QString& id, bool animated);
    void selectionDidChange();
    void syncWindow(int target, int previous);
    void setWindowStart(int start);
    void advanceAutoRotate();
    void moveForwardToFirstViaClone();
    void snapFromLoopCloneToFirst();
    void restartRotation();
    void updateDots();

    QList<CatalogApp> m_apps;
    bool m_reduceMotion = false;
    bool m_hovering = false;
    bool m_shown = false;
    QString m_selectedId;
    int m_windowStart = 0;
    int m_lastSelectedIndex = 0;
    bool m_snappingLoop = false;
    DelayedCall m_rotation;
    DelayedCall m_snap;
    BannerItemModel m_items;
    BannerDotModel m_dots;
};
