#pragma once

#include <QByteArray>

// JSON written with single quotes, so that test documents stay readable in plain string literals
// (the meta-object compiler does not read raw string literals).
inline QByteArray jsonText(QByteArray singleQuoted) {
    return singleQuoted.replace('\'', '"');
}
