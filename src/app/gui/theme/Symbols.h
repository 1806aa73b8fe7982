#pragma once

#include "gui/theme/SymbolTable.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

// QML's view of the symbol table: `Symbols.glyph("bell.fill")` in a Text of `Symbols.fontFamily`.
class Symbols : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QString fontFamily READ fontFamily CONSTANT)

public:
    using QObject::QObject;

    QString fontFamily() const { return SymbolTable::fontFamily(); }
    Q_INVOKABLE QString glyph(const QString& symbolName) const { return SymbolTable::glyph(symbolName); }
};
