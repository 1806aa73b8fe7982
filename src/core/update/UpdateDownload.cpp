#include "UpdateDownload.h"

#include "UpdateSignature.h"
#include "platform/Network.h"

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
    const QString name = QFileInfo(url.path()).fileName();
    if (name.isEmpty() || name.startsWith(u'.'))
        return QStringLiteral("Quorvane-update.zip");
    return name;
}
} // namespace

UpdateDownload::UpdateDownload(UpdateFeedItem item, QString publicKeyLine, QString folder, QObject* parent)
    : QObject(parent)
    , m_item(std::move(item))
    , m_publicKeyLine(std::move(publicKeyLine))
    , m_folder(std::move(folder)) {}

UpdateDownload::~UpdateDownload() {
    cancel();
}

void UpdateDownload::cancel() {
    if (m_reply)
        m_reply->abort();
}

QCoro::Task<Result<QString, ClientUpdateError>> UpdateDownload::run() {
    if (!UpdateSignature::publicKey(m_publicKeyLine))
        co_return ClientUpdateError::noUpdateKey;
    if (!QDir().mkpath(m_folder))
        co_return ClientUpdateError::downloadFailed;
    const QString path = QDir(m_folder).filePath(fileNameFor(m_item.enclosureURL));
    auto file = std::make_unique<QSaveFile>(path);
    if (!file->open(QIODevice::WriteOnly))
        co_return ClientUpdateError::downloadFailed;

    QNetworkRequest request(m_item.enclosureURL);
    request.setTransferTimeout(transferTimeoutMs);
    QNetworkReply* reply = Network::manager()->get(request);
    m_reply = reply;
    QPointer<UpdateDownload> self(this);
    const qint64 announced = m_item.enclosureLength;
    connect(reply, &QNetworkReply::readyRead, reply, [reply, saving = file.get()] { saving->write(reply->readAll()); });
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
    file->write(reply->readAll());
    if (reply->error() != QNetworkReply::NoError || !file->commit())
        co_return ClientUpdateError::downloadFailed;
    co_return verify(path);
}

Result<QString, ClientUpdateError> UpdateDownload::verify(const QString& path) {
    QFile downloaded(path);
    const auto discard = [&downloaded](ClientUpdateError error) {
        downloaded.remove();
        return error;
    };
    if (!downloaded.open(QIODevice::ReadOnly))
        return discard(ClientUpdateError::downloadFailed);
    const QByteArray bytes = downloaded.readAll();
    downloaded.close();
    if (m_item.enclosureLength > 0 && bytes.size() != m_item.enclosureLength)
        return discard(ClientUpdateError::downloadIncomplete);
    if (!UpdateSignature::verify(bytes, m_item.edSignature, *UpdateSignature::publicKey(m_publicKeyLine)))
        return discard(ClientUpdateError::signatureInvalid);
    Q_EMIT progressChanged(1.0);
    return path;
}
