/*
 * Converts the core palette to QColor for QML: the two pill gradients as from and to pairs, and a
 * notification's colour, chosen by kind and then faded by tint.
 */
#include "ShelfThemeQml.h"

#include "notifications/AppNotificationKind.h"

namespace {
Rgba accentOf(AppNotificationKind kind) {
    switch (kind) {
    case AppNotificationKind::clientUpdate:
        return ShelfTheme::accent;
    case AppNotificationKind::appUpdate:
        return ShelfTheme::sky;
    case AppNotificationKind::appAvailable:
        return ShelfTheme::violetText;
    case AppNotificationKind::membership:
        return ShelfTheme::membership;
    case AppNotificationKind::shelfNews:
        return ShelfTheme::trial;
    }
    // With no default above, a new kind needs its own case; reaching this point is undefined
    // behaviour.
    Q_UNREACHABLE();
}

double opacityOf(ShelfThemeQml::Tint tint) {
    using namespace ShelfTheme::UnreadTint;
    switch (tint) {
    case ShelfThemeQml::Tint::Accent:
        return 1;
    case ShelfThemeQml::Tint::CardFill:
        return cardFill;
    case ShelfThemeQml::Tint::CardEdge:
        return cardEdge;
    case ShelfThemeQml::Tint::TileTop:
        return tileTop;
    case ShelfThemeQml::Tint::TileBottom:
        return tileBottom;
    }
    Q_UNREACHABLE();
}
} // namespace

QList<QColor> ShelfThemeQml::membershipPillFill() const {
    return {toQColor(ShelfTheme::membershipPillFill.from), toQColor(ShelfTheme::membershipPillFill.to)};
}

QList<QColor> ShelfThemeQml::trialPillFill() const {
    return {toQColor(ShelfTheme::trialPillFill.from), toQColor(ShelfTheme::trialPillFill.to)};
}

QColor ShelfThemeQml::notificationColor(const QString& kind, Tint tint) const {
    const std::optional<AppNotificationKind> known = AppNotificationKinds::fromRawValue(kind);
    const Rgba accent = known ? accentOf(*known) : ShelfTheme::secondaryText;
    // Accent returns the colour with its own alpha, while the other tints put their opacity in its
    // place: "appUpdate" with CardFill gives sky at the cardFill opacity. An unknown kind goes
    // through the same step with the secondary text colour.
    return toQColor(tint == Tint::Accent ? accent : accent.withAlpha(opacityOf(tint)));
}
