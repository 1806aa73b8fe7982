/*
 * Offers QML a fixed set of named text styles as ready-made fonts. Each style getter calls font(),
 * which starts from family() and sets a pixel size and a weight, so a change of family reaches
 * every style at once. The properties are CONSTANT: bindings do not wait for a change signal.
 */
#pragma once

#include <QFont>
#include <QObject>
#include <QtQml/qqmlregistration.h>

// The one type scale of the window: Inter at the desktop text-style sizes.
class TypeScale : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

    Q_PROPERTY(QString family READ family CONSTANT)
    Q_PROPERTY(QFont largeTitle READ largeTitle CONSTANT)
    Q_PROPERTY(QFont title READ title CONSTANT)
    Q_PROPERTY(QFont title2 READ title2 CONSTANT)
    Q_PROPERTY(QFont title3 READ title3 CONSTANT)
    Q_PROPERTY(QFont headline READ headline CONSTANT)
    Q_PROPERTY(QFont body READ body CONSTANT)
    Q_PROPERTY(QFont callout READ callout CONSTANT)
    Q_PROPERTY(QFont subheadline READ subheadline CONSTANT)
    Q_PROPERTY(QFont caption READ caption CONSTANT)
    Q_PROPERTY(QFont caption2 READ caption2 CONSTANT)

public:
    using QObject::QObject;

    static QString family();
    // Static, so that C++ can ask for a font without the QML singleton.
    static QFont font(int pixelSize, QFont::Weight weight = QFont::Normal);

    QFont largeTitle() const { return font(26); }
    QFont title() const { return font(22); }
    QFont title2() const { return font(17); }
    QFont title3() const { return font(15); }
    // The same 13 pixels as body; only the weight sets it apart.
    QFont headline() const { return font(13, QFont::DemiBold); }
    QFont body() const { return font(13); }
    QFont callout() const { return font(12); }
    QFont subheadline() const { return font(11); }
    QFont caption() const { return font(10); }
    QFont caption2() const { return font(10); }

    // A style's font with another weight: `TypeScale.withWeight(TypeScale.body, Font.Medium)`.
    Q_INVOKABLE QFont withWeight(QFont font, int weight) const;
};
