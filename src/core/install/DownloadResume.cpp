/*
 * Decides how a broken download is taken up again, without keeping state of its own. One answer's
 * headers yield a validator, the next request sends it back with the offset reached, and the
 * Content-Range of the reply is parsed for the caller to compare with what it asked for.
 */
#include "DownloadResume.h"

#include <QNetworkReply>
#include <QNetworkRequest>
#include <QRegularExpression>

#include <algorithm>

std::chrono::milliseconds DownloadResume::plannedPause(int retry) {
    // Retry 2 gives 1000 << 2 = 4000 ms; the clamp keeps the shift between 0 and 2 for a number
    // out of range.
    return std::chrono::milliseconds(1000LL << std::clamp(retry, 0, maxRetries - 1));
}

std::chrono::milliseconds DownloadResume::pauseFor(const PauseHook& hook, std::chrono::milliseconds planned) {
    return hook ? hook(planned) : planned;
}

DownloadResume::Validator DownloadResume::Validator::of(const QNetworkReply& reply) {
    // The bytes counted are the decoded ones: a range of an encoded body would not continue them.
    const QByteArray encoding = reply.rawHeader("Content-Encoding").trimmed().toLower();
    if (!encoding.isEmpty() && encoding != "identity")
        return {};
    const QByteArray etag = reply.rawHeader("ETag").trimmed();
    // W/"abc" fails the leading quote test and falls through to the date; a lone quote fails on
    // size.
    if (etag.size() >= 2 && etag.startsWith('"') && etag.endsWith('"'))
        return {etag};
    return {reply.rawHeader("Last-Modified").trimmed()};
}

void DownloadResume::requestFrom(QNetworkRequest& request, qint64 offset, const Validator& validator) {
    request.setRawHeader("Range", "bytes=" + QByteArray::number(offset) + '-');
    request.setRawHeader("If-Range", validator.value);
}

std::optional<DownloadResume::ContentRange> DownloadResume::contentRange(const QByteArray& header) {
    // At most 18 digits always fit a qint64, so the conversions below cannot overflow.
    static const QRegularExpression pattern(QStringLiteral("^bytes\\s+(\\d{1,18})-(\\d{1,18})/(\\d{1,18}|\\*)$"),
                                            QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = pattern.match(QString::fromLatin1(header.trimmed()));
    if (!match.hasMatch())
        return std::nullopt;
    ContentRange range;
    range.first = match.captured(1).toLongLong();
    const qint64 last = match.captured(2).toLongLong();
    range.last = last;
    if (match.captured(3) != u"*")
        range.total = match.captured(3).toLongLong();
    // "bytes 0-99/100" passes, "bytes 0-100/100" does not; with "*" only the order is checked.
    if (last < range.first || (range.total >= 0 && last >= range.total))
        return std::nullopt;
    return range;
}
