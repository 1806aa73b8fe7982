/*
 * Turns the bytes of an RSS update feed into a list of releases and picks from such a list the one
 * to offer. read() walks rss, channel and item with a single QXmlStreamReader and hands each item
 * to readItem(), which returns a complete record or drops the item. The form of the file signature
 * is checked here; whether it matches the file is left to UpdateDownload. newestUpdate() works on
 * the finished list alone.
 */
#include "UpdateFeedReader.h"

#include "BuildVersion.h"
#include "ShownText.h"
#include "UpdateSettings.h"

#include <QXmlStreamReader>

namespace {
const QString updateNamespace = QStringLiteral("https://quorvane.com/xml-namespaces/update");

QString shownNotes(QString notes) {
    // With the limit at 65536, longer notes keep at most 65535 UTF-16 units plus the ellipsis, so
    // the result stays within the limit.
    if (notes.size() <= UpdateFeedReader::maximumNotesLength)
        return notes;
    qsizetype cut = UpdateFeedReader::maximumNotesLength - 1;
    // A high surrogate just before the cut would lose its other half and leave a broken character,
    // so the cut moves back by one.
    if (notes.at(cut - 1).isHighSurrogate())
        --cut;
    notes.truncate(cut);
    return notes + u'…';
}

bool isOurs(const QXmlStreamReader& xml, QStringView name) {
    return xml.namespaceUri() == updateNamespace && xml.name() == name;
}

// Reads one <item>; the reader stands on its start element and ends on its end element.
std::optional<UpdateFeedItem> readItem(QXmlStreamReader& xml, const QUrl& feedURL) {
    UpdateFeedItem item;
    QString enclosureURL;
    QString signature;
    // Each branch must consume its element to the end, by readElementText() or
    // skipCurrentElement(); otherwise the next call would descend into it.
    while (xml.readNextStartElement()) {
        if (isOurs(xml, u"version")) {
            item.version = ShownText::line(xml.readElementText()).trimmed();
        } else if (isOurs(xml, u"shortVersionString")) {
            item.shortVersionString = ShownText::line(xml.readElementText()).trimmed();
        } else if (xml.namespaceUri().isEmpty() && xml.name() == u"title") {
            item.title = ShownText::line(xml.readElementText()).trimmed();
        } else if (xml.namespaceUri().isEmpty() && xml.name() == u"description") {
            item.releaseNotes = shownNotes(ShownText::lines(xml.readElementText()).trimmed());
        } else if (xml.namespaceUri().isEmpty() && xml.name() == u"enclosure") {
            const QXmlStreamAttributes attributes = xml.attributes();
            enclosureURL = attributes.value(QStringLiteral("url")).toString().trimmed();
            // Missing or non-numeric text yields 0, which UpdateDownload treats as no announced
            // length.
            item.enclosureLength = attributes.value(QStringLiteral("length")).toLongLong();
            signature = attributes.value(updateNamespace, QStringLiteral("edSignature")).toString().trimmed();
            // Not trimmed, unlike its neighbours: the comment signature covers these exact
            // characters.
            item.signedComment = attributes.value(updateNamespace, QStringLiteral("signedComment")).toString();
            // Checked with the download; an item without it is offered and then refused.
            item.commentSignature = QByteArray::fromBase64(
                attributes.value(updateNamespace, QStringLiteral("commentSignature")).toString().trimmed().toLatin1());
            xml.skipCurrentElement();
        } else {
            xml.skipCurrentElement();
        }
    }
    // Strict decoding gives an empty array on a bad character, which the 64-byte test below
    // rejects.
    const QByteArray decoded = QByteArray::fromBase64(signature.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    // An empty address would resolve to the feed itself, hence the separate enclosureURL test
    // below.
    const QUrl url = feedURL.resolved(QUrl(enclosureURL, QUrl::StrictMode));
    // The download follows the feed's own rule: https, or http on this computer only.
    if (item.version.isEmpty() || enclosureURL.isEmpty() || !url.isValid() || decoded.size() != 64 ||
        !UpdateSettings::isAllowedFeedURL(url))
        return std::nullopt;
    item.enclosureURL = url;
    item.edSignature = decoded;
    return item;
}
} // namespace

Result<QList<UpdateFeedItem>, ClientUpdateError> UpdateFeedReader::read(const QByteArray& document,
                                                                        const QUrl& feedURL) {
    if (document.size() > maximumBytes)
        return ClientUpdateError::feedUnreadable;
    QXmlStreamReader xml(document);
    if (!xml.readNextStartElement() || xml.name() != u"rss")
        return ClientUpdateError::feedUnreadable;
    QList<UpdateFeedItem> items;
    bool sawChannel = false;
    while (xml.readNextStartElement()) {
        if (xml.name() != u"channel") {
            xml.skipCurrentElement();
            continue;
        }
        sawChannel = true;
        while (xml.readNextStartElement()) {
            if (xml.name() == u"item") {
                if (auto item = readItem(xml, feedURL))
                    items.append(std::move(*item));
            } else {
                xml.skipCurrentElement();
            }
        }
    }
    // The loops also end on a parse error, so a document cut off midway is refused here together
    // with the items already gathered. A channel without items is a valid, empty list.
    if (xml.hasError() || !sawChannel)
        return ClientUpdateError::feedUnreadable;
    return items;
}

std::optional<UpdateFeedItem> UpdateFeedReader::newestUpdate(const QList<UpdateFeedItem>& items,
                                                             const QString& currentBuild) {
    std::optional<UpdateFeedItem> newest;
    for (const UpdateFeedItem& item : items) {
        if (BuildVersion::compare(item.version, currentBuild) <= 0)
            continue;
        // Strictly greater keeps the earlier item when two carry the same build.
        if (!newest || BuildVersion::compare(item.version, newest->version) > 0)
            newest = item;
    }
    return newest;
}
