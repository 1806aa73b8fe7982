/*
 * Sorts a URL into a page link, the updates link, a malformed one or something else, from its
 * scheme, host and path alone.
 */
#include "AppLink.h"

AppLink::Parsed AppLink::parse(const QUrl& url) {
    if (url.scheme().compare(u"quorvane", Qt::CaseInsensitive) == 0 &&
        url.host().compare(u"updates", Qt::CaseInsensitive) == 0) {
        const bool bare = url.userInfo().isEmpty() && url.port() == -1 && (url.path().isEmpty() || url.path() == u"/");
        return {bare ? Kind::updates : Kind::malformed, QString()};
    }
    if (url.scheme().compare(u"quorvane", Qt::CaseInsensitive) != 0 ||
        url.host().compare(u"app", Qt::CaseInsensitive) != 0)
        return {};
    if (!url.userInfo().isEmpty() || url.port() != -1)
        return {Kind::malformed, QString()};
    // Split while still encoded, so that an escaped "/" stays part of the slug.
    QString path = url.path(QUrl::FullyEncoded);
    // One closing slash is forgiven: "/focus-flow/" names focus-flow, while "/" becomes empty and
    // is malformed.
    if (path.endsWith(u'/'))
        path.chop(1);
    if (!path.startsWith(u'/'))
        return {Kind::malformed, QString()};
    const QString part = path.mid(1);
    if (part.isEmpty() || part.contains(u'/'))
        return {Kind::malformed, QString()};
    // Decoded last: "a%2Fb" passed the check above as one part and becomes the slug "a/b".
    return {Kind::app, QUrl::fromPercentEncoding(part.toUtf8())};
}
