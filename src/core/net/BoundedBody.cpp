#include "BoundedBody.h"

#include <QCoro/QCoroNetworkReply>
#include <QNetworkReply>

#include <memory>

QCoro::Task<BoundedBody::Body> BoundedBody::read(QNetworkReply* reply, qint64 limit) {
    // Shared with the connections, which may outlive this frame until the reply is deleted.
    const auto body = std::make_shared<Body>();
    const auto refuse = [reply, body] {
        body->tooLarge = true;
        body->bytes = QByteArray();
        reply->abort();
    };
    const auto take = [reply, limit, body, refuse] {
        // An aborted reply is closed: there is nothing more to read.
        if (body->tooLarge || !reply->isOpen())
            return;
        if (reply->bytesAvailable() > limit - body->bytes.size())
            return refuse();
        body->bytes += reply->readAll();
    };
    QObject::connect(reply, &QNetworkReply::metaDataChanged, reply, [reply, limit, body, refuse] {
        const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
        if (!body->tooLarge && length.isValid() && length.toLongLong() > limit)
            refuse();
    });
    QObject::connect(reply, &QNetworkReply::readyRead, reply, take);
    co_await reply;
    take();
    co_return *body;
}
