#include "AppLink.h"

AppLink::Parsed AppLink::parse(const QUrl& url) {
    if (url.scheme().compare(u"quorvane", Qt::CaseInsensitive) != 0 ||
        url.host().compare(u"app", Qt::CaseInsensitive) != 0)
        return {};
    const Parsed malformed{Kind::malformed, QString()};
    if (!url.userInfo().isEmpty() || url.port() != -1)
        return malformed;
    // Split while still encoded, so that an escaped "/" stays part of the slug.
    QString path = url.path(QUrl::FullyEncoded);
    if (path.endsWith(u'/'))
        path.chop(1);
    if (!path.startsWith(u'/'))
        return malformed;
    const QString part = path.mid(1);
    if (part.isEmpty() || part.contains(u'/'))
        return malformed;
    return {Kind::app, QUrl::fromPercentEncoding(part.toUtf8())};
}
