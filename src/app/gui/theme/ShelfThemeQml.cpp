#include "ShelfThemeQml.h"

#include "gui/theme/Colors.h"
#include "theme/ShelfTheme.h"

QColor ShelfThemeQml::background() const {
    return toQColor(ShelfTheme::background);
}
QColor ShelfThemeQml::sidebar() const {
    return toQColor(ShelfTheme::sidebar);
}
QColor ShelfThemeQml::surface() const {
    return toQColor(ShelfTheme::surface);
}
QColor ShelfThemeQml::surfaceElevated() const {
    return toQColor(ShelfTheme::surfaceElevated);
}
QColor ShelfThemeQml::border() const {
    return toQColor(ShelfTheme::border);
}
QColor ShelfThemeQml::secondaryText() const {
    return toQColor(ShelfTheme::secondaryText);
}
QColor ShelfThemeQml::tertiaryText() const {
    return toQColor(ShelfTheme::tertiaryText);
}
QColor ShelfThemeQml::accent() const {
    return toQColor(ShelfTheme::accent);
}
QColor ShelfThemeQml::accentDeep() const {
    return toQColor(ShelfTheme::accentDeep);
}
QColor ShelfThemeQml::violet() const {
    return toQColor(ShelfTheme::violet);
}
QColor ShelfThemeQml::membership() const {
    return toQColor(ShelfTheme::membership);
}
QColor ShelfThemeQml::membershipDeep() const {
    return toQColor(ShelfTheme::membershipDeep);
}
QColor ShelfThemeQml::trial() const {
    return toQColor(ShelfTheme::trial);
}

QColor ShelfThemeQml::destructive() const {
    return toQColor(ShelfTheme::destructive);
}
QColor ShelfThemeQml::capsule() const {
    return toQColor(ShelfTheme::capsule);
}
QColor ShelfThemeQml::capsuleLabel() const {
    return toQColor(ShelfTheme::capsuleLabel);
}
QColor ShelfThemeQml::attention() const {
    return toQColor(ShelfTheme::attention);
}
QColor ShelfThemeQml::capsuleMutedLabel() const {
    return toQColor(ShelfTheme::capsuleMutedLabel);
}
QColor ShelfThemeQml::actionFill() const {
    return toQColor(ShelfTheme::actionFill);
}
QColor ShelfThemeQml::destructiveText() const {
    return toQColor(ShelfTheme::destructiveText);
}
QColor ShelfThemeQml::destructiveFill() const {
    return toQColor(ShelfTheme::destructiveFill);
}
QColor ShelfThemeQml::controlBorder() const {
    return toQColor(ShelfTheme::controlBorder);
}
QColor ShelfThemeQml::sky() const {
    return toQColor(ShelfTheme::sky);
}
QColor ShelfThemeQml::violetText() const {
    return toQColor(ShelfTheme::violetText);
}

QList<QColor> ShelfThemeQml::membershipPillFill() const {
    return {toQColor(ShelfTheme::membershipPillFill.from), toQColor(ShelfTheme::membershipPillFill.to)};
}

QList<QColor> ShelfThemeQml::trialPillFill() const {
    return {toQColor(ShelfTheme::trialPillFill.from), toQColor(ShelfTheme::trialPillFill.to)};
}
