#pragma once

#include <QColor>
#include <QList>
#include <QQuickItem>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

class QPainterPath;

// A rounded tile filled with a gradient from its top-leading to its bottom-trailing corner, with
// an optional hairline just inside its edge. Painted once per size or colour change, antialiased,
// without an offscreen layer or shader per tile: into an image at the tile's size in pixels that
// becomes its texture, so that the window keeps one copy of it (the painted item of Qt Quick kept
// the image beside its texture, or two images in the software renderer).
class GradientTile : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT

    // The first and the last colour make the gradient; one colour fills the tile; none leaves it
    // clear. `colorNames` sets the same colours by name ("#3a7bd5"), as the catalog gives them.
    Q_PROPERTY(QList<QColor> colors READ colors WRITE setColors NOTIFY appearanceChanged)
    Q_PROPERTY(QStringList colorNames READ colorNames WRITE setColorNames NOTIFY appearanceChanged)
    Q_PROPERTY(qreal radius READ radius WRITE setRadius NOTIFY appearanceChanged)
    // Continuous corners start further out than a circular arc and ease into the edges.
    Q_PROPERTY(bool continuousCorners READ continuousCorners WRITE setContinuousCorners NOTIFY appearanceChanged)
    Q_PROPERTY(QColor strokeColor READ strokeColor WRITE setStrokeColor NOTIFY appearanceChanged)

public:
    explicit GradientTile(QQuickItem* parent = nullptr);

    // Paints the tile in its size, in points, from (0, 0).
    void paint(QPainter* painter) const;

    // The outline of a `width` × `height` tile at (x, y); exposed for the tests.
    static QPainterPath outline(qreal x, qreal y, qreal width, qreal height, qreal radius, bool continuous);

    QList<QColor> colors() const { return m_colors; }
    void setColors(const QList<QColor>& colors);
    QStringList colorNames() const;
    void setColorNames(const QStringList& names);
    qreal radius() const { return m_radius; }
    void setRadius(qreal radius);
    bool continuousCorners() const { return m_continuous; }
    void setContinuousCorners(bool continuous);
    QColor strokeColor() const { return m_strokeColor; }
    void setStrokeColor(const QColor& color);

Q_SIGNALS:
    void appearanceChanged();

protected:
    QSGNode* updatePaintNode(QSGNode* oldNode, UpdatePaintNodeData* data) override;

private:
    void changed();

    // The texture no longer shows the tile's appearance or size.
    bool m_stale = true;

    QList<QColor> m_colors;
    qreal m_radius = 0;
    bool m_continuous = false;
    QColor m_strokeColor = Qt::transparent;
};
