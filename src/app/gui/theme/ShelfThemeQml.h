#pragma once

#include <QColor>
#include <QObject>
#include <QtQml/qqmlregistration.h>

// The palette for QML, read from the one definition in the core.
class ShelfThemeQml : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(ShelfTheme)
    QML_SINGLETON

    Q_PROPERTY(QColor background READ background CONSTANT)
    Q_PROPERTY(QColor sidebar READ sidebar CONSTANT)
    Q_PROPERTY(QColor surface READ surface CONSTANT)
    Q_PROPERTY(QColor surfaceElevated READ surfaceElevated CONSTANT)
    Q_PROPERTY(QColor border READ border CONSTANT)
    Q_PROPERTY(QColor secondaryText READ secondaryText CONSTANT)
    Q_PROPERTY(QColor tertiaryText READ tertiaryText CONSTANT)
    Q_PROPERTY(QColor accent READ accent CONSTANT)
    Q_PROPERTY(QColor accentDeep READ accentDeep CONSTANT)
    Q_PROPERTY(QColor violet READ violet CONSTANT)
    Q_PROPERTY(QColor membership READ membership CONSTANT)
    Q_PROPERTY(QColor membershipDeep READ membershipDeep CONSTANT)
    Q_PROPERTY(QColor trial READ trial CONSTANT)
    Q_PROPERTY(QColor destructive READ destructive CONSTANT)
    Q_PROPERTY(QColor capsule READ capsule CONSTANT)
    Q_PROPERTY(QColor capsuleLabel READ capsuleLabel CONSTANT)
    Q_PROPERTY(QColor attention READ attention CONSTANT)
    Q_PROPERTY(QColor capsuleMutedLabel READ capsuleMutedLabel CONSTANT)
    Q_PROPERTY(QColor actionFill READ actionFill CONSTANT)
    Q_PROPERTY(QColor destructiveText READ destructiveText CONSTANT)
    Q_PROPERTY(QColor destructiveFill READ destructiveFill CONSTANT)
    Q_PROPERTY(QColor controlBorder READ controlBorder CONSTANT)
    Q_PROPERTY(QColor sky READ sky CONSTANT)
    Q_PROPERTY(QColor violetText READ violetText CONSTANT)
    // Gradients, top-leading to bottom-trailing: [from, to].
    Q_PROPERTY(QList<QColor> membershipPillFill READ membershipPillFill CONSTANT)
    Q_PROPERTY(QList<QColor> trialPillFill READ trialPillFill CONSTANT)

public:
    using QObject::QObject;

    QColor background() const;
    QColor sidebar() const;
    QColor surface() const;
    QColor surfaceElevated() const;
    QColor border() const;
    QColor secondaryText() const;
    QColor tertiaryText() const;
    QColor accent() const;
    QColor accentDeep() const;
    QColor violet() const;
    QColor membership() const;
    QColor membershipDeep() const;
    QColor trial() const;
    QColor destructive() const;
    QColor capsule() const;
    QColor capsuleLabel() const;
    QColor attention() const;
    QColor capsuleMutedLabel() const;
    QColor actionFill() const;
    QColor destructiveText() const;
    QColor destructiveFill() const;
    QColor controlBorder() const;
    QColor sky() const;
    QColor violetText() const;
    QList<QColor> membershipPillFill() const;
    QList<QColor> trialPillFill() const;
};
