/*
 * Prepares text for terminals and logs, using ShownText's character classes: plain text has
 * direction controls removed and other controls replaced one for one, while JSON keeps them all as
 * escapes.
 */
#include "TerminalText.h"

#include "ShownText.h"

#include <QJsonDocument>

namespace {
QString replaceControls(QString text, bool keepLineFeeds) {
    text.removeIf([](QChar character) { return ShownText::isDirectionControl(character.unicode()); });
    for (QChar& character : text) {
        const char16_t unit = character.unicode();
        if ((ShownText::isControl(unit) || ShownText::isLineSeparator(unit)) && !(keepLineFeeds && unit == u'\n'))
            character = QChar::ReplacementCharacter;
    }
    return text;
}
} // namespace

QString TerminalText::plain(QString text) {
    return replaceControls(std::move(text), false);
}

QString TerminalText::plainLines(QString text) {
    return replaceControls(std::move(text), true);
}

QByteArray TerminalText::json(const QJsonDocument& document) {
    const QString text = QString::fromUtf8(document.toJson(QJsonDocument::Indented));
    // Outside its strings JSON is ASCII, and the writer already escapes C0 inside them.
    QString escaped;
    escaped.reserve(text.size());
    for (const QChar character : text) {
        const char16_t unit = character.unicode();
        if (unit >= 0x7F && ShownText::isUnsafe(unit))
            escaped += QStringLiteral("\\u%1").arg(static_cast<uint>(unit), 4, 16, QLatin1Char('0'));
        else
            escaped += character;
    }
    return escaped.toUtf8();
}
