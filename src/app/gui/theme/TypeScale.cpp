/*
 * Builds each font from the family name, a pixel size and a weight, and derives other weights on a
 * copy.
 */
#include "TypeScale.h"

QString TypeScale::family() {
    return QStringLiteral("Inter");
}

QFont TypeScale::font(int pixelSize, QFont::Weight weight) {
    QFont font(family());
    font.setPixelSize(pixelSize);
    font.setWeight(weight);
    return font;
}

QFont TypeScale::withWeight(QFont font, int weight) const {
    font.setWeight(static_cast<QFont::Weight>(weight));
    return font;
}
