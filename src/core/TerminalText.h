#pragma once

#include <QByteArray>
#include <QString>

class QJsonDocument;

// Text from outside (the service, the update feed, an installed app) made safe to write to a
// terminal or a log: every control character (C0, DEL, C1) and line or paragraph separator
// (U+2028, U+2029) becomes U+FFFD, so that nothing it holds can move the cursor, retitle or clear
// the terminal, or forge a line; the bidirectional embedding, override and isolate controls
// (U+202A–U+202E, U+2066–U+2069) are dropped, so that it cannot reorder what is printed after it
// on the line.
namespace TerminalText {
QString plain(QString text);
// The same, but line feeds stay: for text of several lines, such as release notes.
QString plainLines(QString text);
// The document as indented JSON whose strings hold none of those characters raw: each is written
// as its \u escape, so a JSON reader still gets the text exactly as it came.
QByteArray json(const QJsonDocument& document);
} // namespace TerminalText
