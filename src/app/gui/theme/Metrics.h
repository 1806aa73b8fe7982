#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

// The corner radii and spacings that more than one view uses, beside the type scale; a number
// only one view uses stays in that view. One line adds one: `X(name, points)`.
// clang-format off
#define QUORVANE_METRICS(X)                                                                                 \
    /* Corner radii, smallest first; a pill or a circle takes half its height instead. */                   \
    X(smallRadius, 4)                                                                                       \
    X(rowRadius, 6)                                                                                         \
    X(controlRadius, 8)                                                                                     \
    X(tileRadius, 10)                                                                                       \
    X(buttonRadius, 12)                                                                                     \
    X(cardRadius, 14)                                                                                       \
    X(panelRadius, 16)                                                                                      \
    X(heroRadius, 18)                                                                                       \
    X(sheetRadius, 20)                                                                                      \
    /* The screens: their side inset (the shelves and banners peek into it) and the room between */         \
    /* their sections. */                                                                                   \
    X(pageMargin, 28)                                                                                       \
    X(sectionSpacing, 28)                                                                                   \
    /* Spacings: between the lines and the buttons of a sheet, around its words and its buttons. */         \
    X(sheetSpacing, 10)                                                                                     \
    X(sheetMargin, 28)                                                                                      \
    X(sheetButtonMargin, 22)
// clang-format on

#define QUORVANE_QML_METRIC(name, points)                                                                              \
    Q_PROPERTY(int name READ name CONSTANT)                                                                            \
public:                                                                                                                \
    int name() const {                                                                                                 \
        return points;                                                                                                 \
    }

class Metrics : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

    QUORVANE_METRICS(QUORVANE_QML_METRIC)

public:
    using QObject::QObject;
};

#undef QUORVANE_QML_METRIC
