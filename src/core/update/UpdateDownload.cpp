#include "UpdateDownload.h"

#include "UpdateSettings.h"
#include "UpdateSignature.h"
#include "net/ReplyLimits.h"

#include <QCoroNetworkReply>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSaveFile>

#include <memory>

namespace {
constexpr int transferTimeoutMs = 60'000;

// Only the last path component, so that the address cannot steer the file elsewhere.
QString fileNameFor(const QUrl& url) {
    QString name = QFileInfo(url.path()).fileName();
    if (name.isEmpty() || name.startsWith(u'.'))
        return QStringLiteral("Quorvane-update.zip");
    return name;
}
} // namespace

UpdateDownload::UpdateDownload(UpdateFeedItem item, QString publicKeyLine, QString folder,
                               QNetworkAccessManager& network, QObject* parent)
    : QObject(parent)
    , m_item(std::move(item))
    , m_publicKeyLine(std::move(publicKeyLine))
    , m_folder(std::move(folder))
    , m_network(network) {}

UpdateDownload::~UpdateDownload() {
    cancel();
}

void UpdateDownload::cancel() {
    if (m_reply)
        m_reply->abort();
}

qint64 UpdateDownload::limit() const {
    return m_item.enclosureLength > 0 ? m_item.enclosureLength : maximumUnannouncedBytes;
}

QCoro::Task<Result<QString, ClientUpdateError>> UpdateDownload::run() {
    if (!UpdateSignature::publicKey(m_publicKeyLine))
        co_return ClientUpdateError::noUpdateKey;
    if (!UpdateSettings::isAllowedFeedURL(m_item.enclosureURL))
        co_return ClientUpdateError::downloadFailed;
    if (!QDir().mkpath(m_folder))
        co_return ClientUpdateError::downloadFailed;
    const QString path = QDir(m_folder).filePath(fileNameFor(m_item.enclosureURL));
    auto file = std::make_unique<QSaveFile>(path);
    // The client's own files are for its user alone.
    if (!file->open(QIODevice::WriteOnly) || !file->setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner))
        co_return ClientUpdateError::downloadFailed;

    QNetworkRequest request(m_item.enclosureURL);
    request.setTransferTimeout(transferTimeoutMs);
    // A download that trickles (under 1 KiB/s for 30 s) ends; "Install Update" starts it again.
    ReplyLimits{.leastBytes = qint64{30} * 1024, .window = std::chrono::seconds(30)}.applyTo(request);
    // The file is kept where it is downloaded to; the HTTP cache need not hold a second copy.
    request.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
    QNetworkReply* reply = m_network.get(request);
    m_reply = reply;
    QPointer<UpdateDownload> self(this);
    // Shared with the connections, which end with the reply.
    const auto state = std::make_shared<Transfer>();
    const qint64 bound = limit();
    const auto cut = [reply, state] {
        state->tooLarge = true;
        reply->abort();
    };
    connect(reply, &QNetworkReply::metaDataChanged, reply, [reply, state, bound, cut] {
        const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
        if (!state->tooLarge && length.isValid() && length.toLongLong() > bound)
            cut();
    });
    connect(reply, &QNetworkReply::readyRead, reply, [reply, state, bound, cut, saving = file.get()] {
        if (state->tooLarge || state->writeFailed)
            return;
        if (reply->bytesAvailable() > bound - state->written)
            return cut();
        const QByteArray chunk = reply->readAll();
        state->written += chunk.size();
        if (saving->write(chunk) != chunk.size()) {
            state->writeFailed = true;
            reply->abort();
        }
    });
    const qint64 announced = m_item.enclosureLength;
    connect(reply, &QNetworkReply::downloadProgress, this, [this, announced](qint64 received, qint64 total) {
        const qint64 expected = total > 0 ? total : announced;
        if (expected > 0)
            Q_EMIT progressChanged(std::min(1.0, static_cast<double>(received) / static_cast<double>(expected)));
    });

    co_await reply;
    reply->deleteLater();
    if (!self) {
        file->cancelWriting();
        co_return ClientUpdateError::downloadFailed;
    }
    if (state->tooLarge) {
        file->cancelWriting();
        co_return ClientUpdateError::downloadTooLarge;
    }
    if (reply->error() != QNetworkReply::NoError || state->writeFailed || !file->commit())
        co_return ClientUpdateError::downloadFailed;
    co_return verify(path);
}

Result<QString, ClientUpdateError> UpdateDownload::verify(const QString& path) {
    QFile downloaded(path);
    const auto discard = [&downloaded](ClientUpdateError error) {
        downloaded.close();
        downloaded.remove();
        return error;
    };
    if (!downloaded.open(QIODevice::ReadOnly))
        return discard(ClientUpdateError::downloadFailed);
    const qint64 size = downloaded.size();
    if (m_item.enclosureLength > 0 && size != m_item.enclosureLength)
        return discard(ClientUpdateError::downloadIncomplete);
    if (size == 0)
        return discard(ClientUpdateError::signatureInvalid);
    // The signature covers the whole file: it is read from a mapping of the file, which the system
    // pages in and out as it likes, never copied into memory whole.
    uchar* mapped = downloaded.map(0, size);
    if (!mapped)
        return discard(ClientUpdateError::downloadFailed);
    const bool valid = UpdateSignature::verify(QByteArrayView(mapped, size), m_item.edSignature,
                                               *UpdateSignature::publicKey(m_publicKeyLine));
    // Released before discard, which closes and removes the file.
    downloaded.unmap(mapped);
    if (!valid)
        return discard(ClientUpdateError::signatureInvalid);
    // The file's signature says who made it; the signed comment says which release it is, so that
    // a feed cannot offer an older signed release as a newer one.
    if (!UpdateSignature::verify(m_item.edSignature + m_item.signedComment.toUtf8(), m_item.commentSignature,
                                 *UpdateSignature::publicKey(m_publicKeyLine)))
        return discard(ClientUpdateError::signatureInvalid);
    // A comment signed for "Quorvane 2.4 (118)" fails here when the item claims 2.5 (119), though
    // both signatures hold.
    if (m_item.signedComment != m_item.expectedComment())
        return discard(ClientUpdateError::versionMismatch);
    // Brings the progress to its end even when no length was known.
    Q_EMIT progressChanged(1.0);
    return path;
}
