/*
 * Paints icons and banners from two strings: the accent becomes a colour, and the seed becomes a
 * number that picks the emblem and places the banner's lights. Both pictures draw their tile
 * through the same helper, so one seed and accent give the same emblem and colours in each. The
 * public PNG getters put a shared, locked cache in front of the static drawing functions, which
 * can also be called directly and then bypass it.
 */
#include "ArtworkPainter.h"

#include <QBuffer>
#include <QColor>
#include <QCryptographicHash>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <cmath>
#include <numbers>

namespace {
// Text that Qt cannot read as a colour, including an empty accent, falls back to a fixed violet.
QColor accentColor(const QString& accent) {
    const QColor color = QColor::fromString(accent);
    return color.isValid() ? color : QColor(0x6E, 0x5B, 0xF5);
}

// Joins the first two digest bytes into a number from 0 to 65535. Bytes 0x12 and 0x34 give 0x1234
// = 4660, and 4660 % 6 = 4 selects emblem 4. The casts to uchar keep bytes from 0x80 up from
// turning negative.
quint32 seedNumber(const QString& seed) {
    const QByteArray digest = QCryptographicHash::hash(seed.toUtf8(), QCryptographicHash::Sha256);
    return (static_cast<quint32>(static_cast<uchar>(digest[0])) << 8) | static_cast<uchar>(digest[1]);
}

QByteArray png(const QImage& image) {
    QByteArray out;
    QBuffer buffer(&out);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return out;
}

// Alternates between the outer and inner radius over 2 * points corners. It starts at -90 degrees,
// which is straight up because y grows downwards; five points give a step of 36 degrees.
QPainterPath star(QPointF centre, double outer, double inner, int points) {
    QPainterPath path;
    for (int i = 0; i < points * 2; ++i) {
        const double radius = i % 2 == 0 ? outer : inner;
        const double angle = -std::numbers::pi / 2 + i * std::numbers::pi / points;
        const QPointF point(centre.x() + radius * std::cos(angle), centre.y() + radius * std::sin(angle));
        i == 0 ? path.moveTo(point) : path.lineTo(point);
    }
    path.closeSubpath();
    return path;
}

// One of six white emblems, centred in `box`.
void drawEmblem(QPainter& painter, const QRectF& box, quint32 kind) {
    const QPointF c = box.center();
    // Every measure below is a fraction of this width, so the emblem keeps its proportions at any
    // size.
    const double s = box.width();
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(255, 255, 255, 235));
    switch (kind % 6) {
    case 0: {
        // A path fills by the odd-even rule by default, so the inner ellipse cuts a hole into the
        // outer one.
        QPainterPath ring;
        ring.addEllipse(c, s * 0.30, s * 0.30);
        ring.addEllipse(c, s * 0.17, s * 0.17);
        painter.drawPath(ring);
        painter.drawEllipse(c, s * 0.07, s * 0.07);
        break;
    }
    case 1:
        painter.drawPath(star(c, s * 0.32, s * 0.14, 5));
        break;
    case 2:
        // Each bar's extra height equals its raised top, so all three end at 0.22 s below the
        // centre. Their heights are 0.32, 0.42 and 0.52 s.
        for (int i = 0; i < 3; ++i)
            painter.drawRoundedRect(QRectF(c.x() - s * 0.28 + i * s * 0.2, c.y() - s * 0.1 * (i + 1), s * 0.14,
                                           s * 0.1 * (i + 1) + s * 0.22),
                                    s * 0.04, s * 0.04);
        break;
    case 3: {
        QPainterPath diamond;
        diamond.moveTo(c.x(), c.y() - s * 0.32);
        diamond.lineTo(c.x() + s * 0.26, c.y());
        diamond.lineTo(c.x(), c.y() + s * 0.32);
        diamond.lineTo(c.x() - s * 0.26, c.y());
        diamond.closeSubpath();
        painter.drawPath(diamond);
        break;
    }
    case 4:
        painter.drawRoundedRect(QRectF(c.x() - s * 0.26, c.y() - s * 0.26, s * 0.52, s * 0.52), s * 0.12, s * 0.12);
        painter.setBrush(QColor(0, 0, 0, 60));
        painter.drawEllipse(c, s * 0.11, s * 0.11);
        break;
    default: {
        QPainterPath wave;
        wave.moveTo(c.x() - s * 0.32, c.y());
        wave.cubicTo(c.x() - s * 0.12, c.y() - s * 0.36, c.x() + s * 0.12, c.y() + s * 0.36, c.x() + s * 0.32, c.y());
        // The curve is stroked, not filled; with a brush set, the area between the open path and
        // its chord would be filled as well. The pen and brush stay changed after this case, so
        // later drawing must set its own.
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(QColor(255, 255, 255, 235), s * 0.09, Qt::SolidLine, Qt::RoundCap));
        painter.drawPath(wave);
        break;
    }
    }
}

void drawTile(QPainter& painter, const QRectF& tile, const QColor& accent, quint32 kind) {
    QLinearGradient fill(tile.topLeft(), tile.bottomRight());
    fill.setColorAt(0, accent.lighter(125));
    fill.setColorAt(1, accent.darker(170));
    painter.setPen(Qt::NoPen);
    painter.setBrush(fill);
    painter.drawRoundedRect(tile, tile.width() * 0.225, tile.width() * 0.225);
    // The gloss fades to nothing at half height. Past its end a gradient repeats its last colour,
    // here fully transparent, so the lower half stays as it was.
    QLinearGradient gloss(tile.topLeft(), QPointF(tile.left(), tile.center().y()));
    gloss.setColorAt(0, QColor(255, 255, 255, 60));
    gloss.setColorAt(1, QColor(255, 255, 255, 0));
    painter.setBrush(gloss);
    painter.drawRoundedRect(tile, tile.width() * 0.225, tile.width() * 0.225);
    drawEmblem(painter, tile, kind);
}
} // namespace

QByteArray ArtworkPainter::drawIcon(const QString& seed, const QString& accent, int size) {
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    // A new QImage has undefined pixels. Clearing them also leaves the corners outside the rounded
    // tile transparent.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    drawTile(painter, QRectF(0, 0, size, size), accentColor(accent), seedNumber(seed));
    // Painting must be finished before the image is encoded.
    painter.end();
    return png(image);
}

QByteArray ArtworkPainter::drawBanner(const QString& seed, const QString& accent, int width, int height) {
    const QColor color = accentColor(accent);
    const quint32 number = seedNumber(seed);
    // No alpha and no clearing needed, as the background gradient covers every pixel.
    QImage image(width, height, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient background(0, 0, width, height);
    background.setColorAt(0, color.darker(260));
    background.setColorAt(1, QColor(14, 15, 22));
    painter.fillRect(image.rect(), background);

    // Soft light spots, placed by the seed.
    painter.setPen(Qt::NoPen);
    for (int i = 0; i < 4; ++i) {
        // Different bits of the seed pick one of five steps per axis: x from 0.45 to 1.01 of the
        // width, y from 0.1 to 0.9 of the height. For 4660 and i = 1, 4660 >> 3 = 582 and 582 % 5
        // = 2, so x is 0.73 of the width and y half the height.
        const double x = width * (0.45 + 0.14 * ((number >> (i * 3)) % 5));
        const double y = height * (0.1 + 0.2 * ((number >> (i * 2 + 1)) % 5));
        const double r = height * (0.35 + 0.1 * i);
        QRadialGradient glow(QPointF(x, y), r);
        QColor inner = i % 2 ? color.lighter(140) : color;
        // Later spots are larger but fainter, with alpha 110, 92, 74 and 56.
        inner.setAlpha(110 - i * 18);
        glow.setColorAt(0, inner);
        glow.setColorAt(1, QColor(0, 0, 0, 0));
        painter.setBrush(glow);
        painter.drawEllipse(QPointF(x, y), r, r);
    }
    // Thin arcs for texture.
    painter.setBrush(Qt::NoBrush);
    for (int i = 0; i < 6; ++i) {
        QColor line = color.lighter(160);
        line.setAlpha(40);
        painter.setPen(QPen(line, 2));
        // Radii run from 0.5 to 1.3 of the height, so the outer circles are clipped by the
        // picture's edges and appear as arcs.
        const double r = height * (0.5 + 0.16 * i);
        painter.drawEllipse(QPointF(width * 0.78, height * 0.55), r, r);
    }
    const double tile = height * 0.46;
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0, 0, 0, 70));
    // The shadow goes down before the tile, shifted 6 right and 12 down, so just its edge shows.
    painter.drawRoundedRect(QRectF(width * 0.78 - tile / 2 + 6, height * 0.5 - tile / 2 + 12, tile, tile), tile * 0.225,
                            tile * 0.225);
    drawTile(painter, QRectF(width * 0.78 - tile / 2, height * 0.5 - tile / 2, tile, tile), color, number);
    painter.end();
    return png(image);
}

QByteArray ArtworkPainter::iconPng(const QString& seed, const QString& accent) {
    // The prefix keeps icons and banners apart in the one cache, where the same seed and accent
    // can occur for both.
    const QString key = QStringLiteral("icon|") + seed + QLatin1Char('|') + accent;
    {
        std::lock_guard lock(m_mutex);
        if (m_cache.contains(key))
            return m_cache.value(key);
    }
    // Drawn without the lock, so a slow picture does not hold up other requests. Two threads may
    // then draw the same picture; the later insert replaces it with an equal one.
    const QByteArray picture = drawIcon(seed, accent, 256);
    std::lock_guard lock(m_mutex);
    m_cache.insert(key, picture);
    return picture;
}

QByteArray ArtworkPainter::bannerPng(const QString& seed, const QString& accent) {
    const QString key = QStringLiteral("banner|") + seed + QLatin1Char('|') + accent;
    {
        std::lock_guard lock(m_mutex);
        if (m_cache.contains(key))
            return m_cache.value(key);
    }
    // The size is fixed here and not part of the key. Making it variable would require adding it
    // there.
    const QByteArray picture = drawBanner(seed, accent, 1280, 560);
    std::lock_guard lock(m_mutex);
    m_cache.insert(key, picture);
    return picture;
}
