#pragma once

#include "gui/theme/Colors.h"
#include "theme/ShelfTheme.h"

#include <QColor>
#include <QObject>
#include <QtQml/qqmlregistration.h>

// One read-only colour property per entry of the core's palette.
#define QUORVANE_QML_COLOR(name, value)                                                                                \
    Q_PROPERTY(QColor name READ name CONSTANT)                                                                         \
public:                                                                                                                \
    QColor name() const {                                                                                              \
        return toQColor(ShelfTheme::name);                                                                             \
    }

// The palette for QML, read from the one definition in the core.
class ShelfThemeQml : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(ShelfTheme)
    QML_SINGLETON

    QUORVANE_SHELF_PALETTE(QUORVANE_QML_COLOR)

    // Gradients, top-leading to bottom-trailing: [from, to].
    Q_PROPERTY(QList<QColor> membershipPillFill READ membershipPillFill CONSTANT)
    Q_PROPERTY(QList<QColor> trialPillFill READ trialPillFill CONSTANT)

public:
    // What a notification's kind colours on its card.
    enum class Tint {
        // The kind's own colour: its label, the unread mark, the symbol.
        Accent,
        CardFill,
        CardEdge,
        TileTop,
        TileBottom,
    };
    Q_ENUM(Tint)

    using QObject::QObject;

    QList<QColor> membershipPillFill() const;
    QList<QColor> trialPillFill() const;

    // `kind` is a notification's kind as the notification rows give it ("appUpdate"); a kind the
    // palette does not know is drawn in the secondary text colour.
    Q_INVOKABLE QColor notificationColor(const QString& kind, Tint tint) const;
};

#undef QUORVANE_QML_COLOR
