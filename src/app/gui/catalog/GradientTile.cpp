/*
 * Draws the tile with QPainter into an image and shows that image as a scene graph texture.
 * Setters and size changes only mark the texture stale and ask for an update; updatePaintNode then
 * repaints when the scene graph next syncs the item. While nothing is stale, the node keeps its
 * texture and only its rectangle is set again.
 */
#include "GradientTile.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QQuickWindow>
#include <QSGImageNode>

#include <algorithm>

GradientTile::GradientTile(QQuickItem* parent)
    : QQuickItem(parent) {
    // Without this flag the scene graph never calls updatePaintNode.
    setFlag(ItemHasContents);
    // A new size needs a repaint but leaves the appearance properties alone, so this does not go
    // through changed(), which would emit their signal.
    const auto resized = [this] {
        m_stale = true;
        update();
    };
    connect(this, &QQuickItem::widthChanged, this, resized);
    connect(this, &QQuickItem::heightChanged, this, resized);
}

QPainterPath GradientTile::outline(qreal x, qreal y, qreal width, qreal height, qreal radius, bool continuous) {
    QPainterPath path;
    // A circular radius stops at half the shorter side: 40 on a 100 × 60 tile becomes 30.
    const qreal r = std::clamp(radius, qreal(0), std::min(width, height) / 2);
    if (!continuous) {
        path.addRoundedRect(QRectF(x, y, width, height), r, r);
        return path;
    }
    // Each corner curve begins 1.28 radii from the corner and eases into the edge.
    const qreal k = std::min({radius * 1.28, width / 2, height / 2});
    // Radius 20 on a 100 × 60 tile gives k = 25.6 and c = 9: each curve leaves its edge 25.6 from
    // the corner, with control points 9 from it.
    const qreal c = radius * 0.45;
    const qreal right = x + width;
    const qreal bottom = y + height;
    path.moveTo(x + k, y);
    path.lineTo(right - k, y);
    path.cubicTo(right - c, y, right, y + c, right, y + k);
    path.lineTo(right, bottom - k);
    path.cubicTo(right, bottom - c, right - c, bottom, right - k, bottom);
    path.lineTo(x + k, bottom);
    path.cubicTo(x + c, bottom, x, bottom - c, x, bottom - k);
    path.lineTo(x, y + k);
    path.cubicTo(x, y + c, x + c, y, x + k, y);
    path.closeSubpath();
    return path;
}

void GradientTile::paint(QPainter* painter) const {
    const qreal w = width();
    const qreal h = height();
    if (w <= 0 || h <= 0)
        return;
    painter->setRenderHint(QPainter::Antialiasing);
    if (!m_colors.isEmpty()) {
        // Colours between the first and the last are not used.
        QLinearGradient gradient(0, 0, w, h);
        gradient.setColorAt(0, m_colors.constFirst());
        gradient.setColorAt(1, m_colors.constLast());
        painter->fillPath(outline(0, 0, w, h, m_radius, m_continuous), gradient);
    }
    if (m_strokeColor.alpha() > 0) {
        // A 1-point line whose outer edge meets the tile's edge.
        painter->setPen(QPen(m_strokeColor, 1));
        painter->setBrush(Qt::NoBrush);
        // The pen reaches half a point to each side of its path, so an inset of 0.5 makes the line
        // cover 0 to 1 from the edge; the radius shrinks by the same 0.5 to stay concentric with
        // the fill.
        painter->drawPath(outline(0.5, 0.5, w - 1, h - 1, m_radius - 0.5, m_continuous));
    }
}

QSGNode* GradientTile::updatePaintNode(QSGNode* oldNode, UpdatePaintNodeData* /*data*/) {
    auto* node = static_cast<QSGImageNode*>(oldNode);
    const qreal ratio = window()->effectiveDevicePixelRatio();
    // Whole points, drawn one to one, as a painted item does: a fractional edge is not stretched.
    const QSize points = boundingRect().toAlignedRect().size();
    // A 40.5 × 20 tile at x = 0 rounds out to 41 × 20 points, which is 82 × 40 pixels at a ratio
    // of 2.
    const QSize pixels = (QSizeF(points) * ratio).toSize();
    if (pixels.isEmpty() || (m_colors.isEmpty() && m_strokeColor.alpha() == 0)) {
        // The old node is ours to delete once null is returned in its place.
        delete node;
        return nullptr;
    }
    if (!node) {
        node = window()->createImageNode();
        // Owning the texture makes the node free the old one when a repaint sets the next, and the
        // last one when it is deleted.
        node->setOwnsTexture(true);
        node->setFiltering(QSGTexture::Linear);
        // A new node has no texture yet, so it must be painted even if nothing changed since the
        // last one.
        m_stale = true;
    }
    if (m_stale) {
        m_stale = false;
        QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
        // Lets paint() work in points while the image holds device pixels.
        image.setDevicePixelRatio(ratio);
        // A new QImage's pixels are uninitialized, and the corners outside the outline are never
        // painted.
        image.fill(Qt::transparent);
        QPainter painter(&image);
        paint(&painter);
        painter.end();
        // The image goes once the texture has it.
        node->setTexture(window()->createTextureFromImage(image));
    }
    node->setRect(QRectF(QPointF(0, 0), QSizeF(points)));
    return node;
}

void GradientTile::changed() {
    m_stale = true;
    update();
    Q_EMIT appearanceChanged();
}

void GradientTile::setColors(const QList<QColor>& colors) {
    if (colors == m_colors)
        return;
    m_colors = colors;
    changed();
}

// Names come back as #AARRGGBB whatever form was set: "red" reads as "#ffff0000".
QStringList GradientTile::colorNames() const {
    QStringList names;
    names.reserve(m_colors.size());
    for (const QColor& color : m_colors)
        names.append(color.name(QColor::HexArgb));
    return names;
}

// Names that do not parse are dropped, so the next valid one may become the first or last colour;
// if none parses, the fill is clear.
void GradientTile::setColorNames(const QStringList& names) {
    QList<QColor> colors;
    colors.reserve(names.size());
    for (const QString& name : names) {
        const QColor color = QColor::fromString(name);
        if (color.isValid())
            colors.append(color);
    }
    setColors(colors);
}

void GradientTile::setRadius(qreal radius) {
    // The comparison is relative, so any change between 0 and another radius counts as a change.
    if (qFuzzyCompare(radius, m_radius))
        return;
    m_radius = radius;
    changed();
}

void GradientTile::setContinuousCorners(bool continuous) {
    if (continuous == m_continuous)
        return;
    m_continuous = continuous;
    changed();
}

void GradientTile::setStrokeColor(const QColor& color) {
    if (color == m_strokeColor)
        return;
    m_strokeColor = color;
    changed();
}
