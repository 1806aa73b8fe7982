#pragma once

#include <QByteArray>
#include <QCoro/QCoroTask>

class QNetworkReply;

// Reads an answer's body as it arrives and gives up past a limit, so that an answer of any length
// costs at most that much memory.
namespace BoundedBody {
// Each small JSON answer of the service: account, entitlements, download information, tokens.
inline constexpr qint64 serviceAnswerLimit = qint64{1024} * 1024;

struct Body {
    QByteArray bytes;
    // The body, or its announced length, passed the limit: the reply was aborted and `bytes` is empty.
    bool tooLarge = false;
};

// Awaits the end of `reply`, which must not have been read yet, keeping at most `limit` bytes.
QCoro::Task<Body> read(QNetworkReply* reply, qint64 limit);
} // namespace BoundedBody
