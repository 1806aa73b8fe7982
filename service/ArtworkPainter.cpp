/*
 * Paints app icons, banners and screenshots from a seed text and an accent colour and returns them
 * as PNG bytes. The seed is hashed to a number that picks the emblem, the light spots and the line
 * lengths, so equal input gives an equal picture. The public getters fix the sizes, build a key
 * from everything that can vary and go through cached(), which draws only what it does not hold
 * yet. The cache is the only shared state; each drawing works on its own image and painter.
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
// Text that is no colour, including an empty one, falls back to a fixed violet, so drawing never
// has to deal with an invalid colour.
QColor accentColor(const QString& accent) {
    const QColor color = QColor::fromString(accent);
    return color.isValid() ? color : QColor(0x6E, 0x5B, 0xF5);
}

// Joins the first two digest bytes into 0 to 65535: 0x12 and 0x34 give 0x1234, which is 4660. The
// casts to uchar matter where char is signed, as a byte above 0x7F would otherwise turn negative
// and spoil the upper bits. Changing this changes all pictures.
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

// Walks around the centre through twice as many corners as there are points, alternating between
// the two radii. It starts at -90 degrees, which is straight up because y grows downwards; five
// points make ten corners, 36 degrees apart.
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
    // Every measure below is a share of the box's width, so the emblem looks the same on a tile of
    // any size.
    const double s = box.width();
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(255, 255, 255, 235));
    // Seed number 4660 leaves 4, the rounded square; the remainder 5 falls to the default branch,
    // the wave.
    switch (kind % 6) {
    case 0: {
        // Two circles in one path: the default odd-even fill leaves the inner one empty, which
        // makes the ring. The dot is drawn separately into that gap.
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
    // Three rising bars on one baseline. With a width of 100 they are 32, 42 and 52 high, and each
    // ends 22 below the centre.
    case 2:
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
        // The darker disc goes on top of the square, so it looks like a hole in it.
        painter.setBrush(QColor(0, 0, 0, 60));
        painter.drawEllipse(c, s * 0.11, s * 0.11);
        break;
    default: {
        QPainterPath wave;
        wave.moveTo(c.x() - s * 0.32, c.y());
        wave.cubicTo(c.x() - s * 0.12, c.y() - s * 0.36, c.x() + s * 0.12, c.y() + s * 0.36, c.x() + s * 0.32, c.y());
        // The wave is an open line and only stroked; with a brush set, drawPath() would also fill
        // the area between the curve and its chord.
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(QColor(255, 255, 255, 235), s * 0.09, Qt::SolidLine, Qt::RoundCap));
        painter.drawPath(wave);
        break;
    }
    }
}

void drawTile(QPainter& painter, const QRectF& tile, const QColor& accent, quint32 kind) {
    // The factors are percentages: 125 brightens the accent by a quarter at the top left, and 170
    // divides its brightness by 1.7 at the bottom right.
    QLinearGradient fill(tile.topLeft(), tile.bottomRight());
    fill.setColorAt(0, accent.lighter(125));
    fill.setColorAt(1, accent.darker(170));
    painter.setPen(Qt::NoPen);
    painter.setBrush(fill);
    painter.drawRoundedRect(tile, tile.width() * 0.225, tile.width() * 0.225);
    // The gradient ends at half height, and below that its last, transparent colour carries on, so
    // only the upper half shines. It uses the same corner radius as the fill to stay inside the
    // tile's outline.
    QLinearGradient gloss(tile.topLeft(), QPointF(tile.left(), tile.center().y()));
    gloss.setColorAt(0, QColor(255, 255, 255, 60));
    gloss.setColorAt(1, QColor(255, 255, 255, 0));
    painter.setBrush(gloss);
    painter.drawRoundedRect(tile, tile.width() * 0.225, tile.width() * 0.225);
    drawEmblem(painter, tile, kind);
}

// The banner's ground: the accent darkened into the night colour, with soft light spots placed by
// the seed.
void drawBackdrop(QPainter& painter, int width, int height, const QColor& color, quint32 number) {
    QLinearGradient background(0, 0, width, height);
    background.setColorAt(0, color.darker(260));
    background.setColorAt(1, QColor(14, 15, 22));
    painter.fillRect(QRect(0, 0, width, height), background);
    painter.setPen(Qt::NoPen);
    // Each spot reads other bits of the number. The remainders run from 0 to 4, so x lies between
    // 0.45 and 1.01 of the width, towards the right, and y between 0.1 and 0.9 of the height. For
    // 4660 the second spot has remainder 2 twice and sits at 0.73 and 0.5.
    for (int i = 0; i < 4; ++i) {
        const double x = width * (0.45 + 0.14 * ((number >> (i * 3)) % 5));
        const double y = height * (0.1 + 0.2 * ((number >> (i * 2 + 1)) % 5));
        const double r = height * (0.35 + 0.1 * i);
        QRadialGradient glow(QPointF(x, y), r);
        QColor inner = i % 2 ? color.lighter(140) : color;
        // Later spots are larger but fainter: the alpha goes 110, 92, 74, 56.
        inner.setAlpha(110 - i * 18);
        glow.setColorAt(0, inner);
        // Fading to full transparency exactly at the radius hides the edge of the circle drawn
        // below.
        glow.setColorAt(1, QColor(0, 0, 0, 0));
        painter.setBrush(glow);
        painter.drawEllipse(QPointF(x, y), r, r);
    }
}

// A made-up window of the app: title bar, a sidebar with the app's tile and one of three contents
// (cards, a chart over rows, a document), chosen by `index`.
void drawAppWindow(QPainter& painter, const QRectF& window, const QColor& accent, quint32 number, int index) {
    // A fortieth of the window's height is the measure for nearly everything inside: a window 688
    // pixels high has a unit of 17.2.
    const double unit = window.height() / 40.0;
    painter.setPen(Qt::NoPen);
    // The shadow is the window's own shape moved down a little. It is drawn before the clip is
    // set, which would cut it off.
    painter.setBrush(QColor(0, 0, 0, 90));
    painter.drawRoundedRect(window.translated(0, unit * 0.8), unit, unit);
    painter.setBrush(QColor(22, 24, 33));
    painter.drawRoundedRect(window, unit, unit);
    // The sidebar and contents keep to the window's rounded corners.
    QPainterPath frame;
    frame.addRoundedRect(window, unit, unit);
    // The clip is not lifted at the end, so whatever a caller draws afterwards with this painter
    // is confined to the window too. drawScreenshot() draws the window last.
    painter.setClipPath(frame);
    const QColor dots[] = {QColor(0xFF, 0x5F, 0x57), QColor(0xFE, 0xBC, 0x2E), QColor(0x28, 0xC8, 0x40)};
    for (int i = 0; i < 3; ++i) {
        painter.setBrush(dots[i]);
        painter.drawEllipse(QPointF(window.left() + unit * (1.6 + 1.4 * i), window.top() + unit * 1.4), unit * 0.45,
                            unit * 0.45);
    }
    const QRectF sidebar(window.left(), window.top() + unit * 2.8, window.width() * 0.2, window.height() - unit * 2.8);
    painter.setBrush(QColor(30, 33, 45));
    painter.drawRect(sidebar);
    // Gets the plain seed number, so the sidebar shows the same emblem as the app's icon and
    // banner.
    drawTile(painter, QRectF(sidebar.left() + unit * 1.2, sidebar.top() + unit * 1.2, unit * 3, unit * 3), accent,
             number);
    QColor faint(255, 255, 255, 40);
    // The highlighted entry moves with the screenshot's index. Bits of the number vary the widths
    // between 0.5 and 0.74 of the sidebar, so entries look like different words.
    for (int i = 0; i < 6; ++i) {
        painter.setBrush(i == index % 6 ? accent : faint);
        painter.drawRoundedRect(QRectF(sidebar.left() + unit * 1.2, sidebar.top() + unit * (6 + 2.2 * i),
                                       sidebar.width() * (0.5 + 0.08 * ((number >> i) % 4)), unit * 0.9),
                                unit * 0.45, unit * 0.45);
    }
    const QRectF content = QRectF(sidebar.right(), sidebar.top(), window.right() - sidebar.right(), sidebar.height())
                               .adjusted(unit * 2, unit * 2, -unit * 2, -unit * 2);
    QColor panel = accent.darker(300);
    panel.setAlpha(200);
    // Screenshots 0, 1 and 2 show the three contents in turn; 3 returns to the cards, but with
    // another sidebar entry highlighted.
    switch (index % 3) {
    case 0: // cards
        for (int i = 0; i < 6; ++i) {
            // Three columns leave two gaps and two rows leave one, hence the subtractions. Card 4
            // lands in column 1 of row 1, both counted from 0.
            const double cardWidth = (content.width() - 2 * unit) / 3;
            const double cardHeight = (content.height() - unit) / 2;
            const int column = i % 3;
            const int row = i / 3;
            const QRectF card(content.left() + column * (cardWidth + unit), content.top() + row * (cardHeight + unit),
                              cardWidth, cardHeight);
            painter.setBrush(panel);
            painter.drawRoundedRect(card, unit, unit);
            QColor strip = accent;
            // Rises from 90 for the first card to 215 for the sixth, which stays within the limit
            // of 255. More cards would need a smaller step.
            strip.setAlpha(90 + 25 * i);
            painter.setBrush(strip);
            painter.drawRoundedRect(
                QRectF(card.left() + unit, card.top() + unit, card.width() - 2 * unit, card.height() * 0.45),
                unit * 0.6, unit * 0.6);
            painter.setBrush(faint);
            painter.drawRoundedRect(QRectF(card.left() + unit, card.bottom() - unit * 3.2, card.width() * 0.6, unit),
                                    unit * 0.5, unit * 0.5);
        }
        break;
    case 1: { // a chart over rows
        const QRectF chart(content.left(), content.top(), content.width(), content.height() * 0.5);
        painter.setBrush(panel);
        painter.drawRoundedRect(chart, unit, unit);
        QPainterPath line;
        // Thirteen points make twelve equal steps between the margins. The swing is 0.3 of the
        // chart's height to either side of the middle, so the curve stays on its panel; the number
        // only shifts where the wave begins.
        for (int i = 0; i <= 12; ++i) {
            const double x = chart.left() + unit + i * (chart.width() - 2 * unit) / 12;
            const double y = chart.center().y() + chart.height() * 0.3 * std::sin(i * 0.7 + (number % 7));
            i == 0 ? line.moveTo(x, y) : line.lineTo(x, y);
        }
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(accent.lighter(130), unit * 0.35, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.drawPath(line);
        // The rows below are filled shapes, so the pen used for the curve has to be switched off
        // again.
        painter.setPen(Qt::NoPen);
        for (int i = 0; i < 4; ++i) {
            const QRectF row(content.left(), chart.bottom() + unit * (1.5 + 3.2 * i), content.width(), unit * 2.4);
            painter.setBrush(QColor(255, 255, 255, 14));
            painter.drawRoundedRect(row, unit * 0.6, unit * 0.6);
            painter.setBrush(i == 0 ? accent : faint);
            painter.drawEllipse(QPointF(row.left() + unit * 1.4, row.center().y()), unit * 0.6, unit * 0.6);
            painter.setBrush(faint);
            painter.drawRoundedRect(QRectF(row.left() + unit * 3, row.center().y() - unit * 0.35,
                                           row.width() * (0.3 + 0.1 * i), unit * 0.7),
                                    unit * 0.35, unit * 0.35);
        }
        break;
    }
    default: // a document
        painter.setBrush(panel);
        painter.drawRoundedRect(content, unit, unit);
        painter.setBrush(accent);
        painter.drawRoundedRect(
            QRectF(content.left() + unit * 2, content.top() + unit * 2, content.width() * 0.4, unit * 1.6), unit * 0.8,
            unit * 0.8);
        painter.setBrush(faint);
        for (int i = 0; i < 9; ++i) {
            const double length = i % 4 == 3 ? 0.45 : 0.8 + 0.05 * ((number >> i) % 3);
            painter.drawRoundedRect(QRectF(content.left() + unit * 2, content.top() + unit * (6 + 2.1 * i),
                                           (content.width() - unit * 4) * length, unit * 0.8),
                                    unit * 0.4, unit * 0.4);
        }
        break;
    }
}
} // namespace

QByteArray ArtworkPainter::drawIcon(const QString& seed, const QString& accent, int size) {
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels, and the tile does not reach the corners, so they must
    // be cleared to come out transparent.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    drawTile(painter, QRectF(0, 0, size, size), accentColor(accent), seedNumber(seed));
    // The painter has to finish before the image is read for saving.
    painter.end();
    return png(image);
}

QByteArray ArtworkPainter::drawBanner(const QString& seed, const QString& accent, int width, int height) {
    const QColor color = accentColor(accent);
    const quint32 number = seedNumber(seed);
    // No alpha channel and no clearing are needed here, because the backdrop fills every pixel
    // first.
    QImage image(width, height, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    drawBackdrop(painter, width, height, color, number);
    // Thin arcs for texture.
    painter.setBrush(Qt::NoBrush);
    // These are full circles around the tile's area with radii from 0.5 to 1.3 of the height, and
    // the image edges cut them into arcs. At 560 pixels that is 280 to 728.
    for (int i = 0; i < 6; ++i) {
        QColor line = color.lighter(160);
        line.setAlpha(40);
        painter.setPen(QPen(line, 2));
        const double r = height * (0.5 + 0.16 * i);
        painter.drawEllipse(QPointF(width * 0.78, height * 0.55), r, r);
    }
    // The tile is 257.6 pixels wide at a height of 560. Its shadow comes first, offset by a fixed
    // 6 and 12 pixels that do not scale with the banner.
    const double tile = height * 0.46;
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0, 0, 0, 70));
    painter.drawRoundedRect(QRectF(width * 0.78 - tile / 2 + 6, height * 0.5 - tile / 2 + 12, tile, tile), tile * 0.225,
                            tile * 0.225);
    drawTile(painter, QRectF(width * 0.78 - tile / 2, height * 0.5 - tile / 2, tile, tile), color, number);
    painter.end();
    return png(image);
}

QByteArray ArtworkPainter::drawScreenshot(const QString& seed, const QString& accent, int index, int width,
                                          int height) {
    const QColor color = accentColor(accent);
    const quint32 number = seedNumber(seed);
    QImage image(width, height, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // The index shifts the number for the backdrop alone, so each screenshot of an app has its own
    // light spots while the emblem in the window stays the same.
    drawBackdrop(painter, width, height, color, number + static_cast<quint32>(index) * 7);
    const QRectF window(width * 0.06, height * 0.08, width * 0.88, height * 0.86);
    drawAppWindow(painter, window, color, number, index);
    painter.end();
    return png(image);
}

// `key` must name everything `draw` depends on, or one picture would be returned for another.
// Entries are not removed here, so the cache grows with each distinct key.
QByteArray ArtworkPainter::cached(const QString& key, const std::function<QByteArray()>& draw) {
    {
        std::lock_guard lock(m_mutex);
        if (m_cache.contains(key))
            return m_cache.value(key);
    }
    // Drawn outside the lock: two first requests may both draw, and the pictures are the same.
    QByteArray picture = draw();
    // If another thread was quicker, this replaces its entry with equal bytes, which does no harm.
    std::lock_guard lock(m_mutex);
    m_cache.insert(key, picture);
    return picture;
}

// The leading word keeps the three kinds of picture apart under the same seed and accent. The size
// is fixed and so not part of the key; a variable one would have to be added.
QByteArray ArtworkPainter::iconPng(const QString& seed, const QString& accent) {
    return cached(QStringLiteral("icon|") + seed + QLatin1Char('|') + accent,
                  [&] { return drawIcon(seed, accent, 256); });
}

QByteArray ArtworkPainter::bannerPng(const QString& seed, const QString& accent) {
    return cached(QStringLiteral("banner|") + seed + QLatin1Char('|') + accent,
                  [&] { return drawBanner(seed, accent, 1280, 560); });
}

// The index belongs in the key because it decides both the contents and the backdrop.
QByteArray ArtworkPainter::screenshotPng(const QString& seed, const QString& accent, int index) {
    return cached(QStringLiteral("screenshot|%1|%2|%3").arg(seed, accent).arg(index),
                  [&] { return drawScreenshot(seed, accent, index, 1280, 800); });
}
