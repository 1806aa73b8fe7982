#pragma once

#include "ClientUpdateError.h"
#include "Result.h"
#include "UpdateFeedItem.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <QString>

class QNetworkAccessManager;
class QNetworkReply;

// Downloads one release's enclosure to a file with progress and checks its signature before
// anything may use it. Only an https address, or http on this computer, is fetched; the transfer is
// cut as soon as it passes the announced length. A download that fails or does not verify leaves no
// file behind.
class UpdateDownload : public QObject {
    Q_OBJECT

public:
    // The bound of a download whose feed item announces no length.
    static constexpr qint64 maximumUnannouncedBytes = 2LL * 1024 * 1024 * 1024;

    // Fetches through `network`, which outlives the download.
    UpdateDownload(UpdateFeedItem item, QString publicKeyLine, QString folder, QNetworkAccessManager& network,
                   QObject* parent = nullptr);
    ~UpdateDownload() override;

    // The verified file's path.
    QCoro::Task<Result<QString, ClientUpdateError>> run();
    // Stops a running download; run() then ends with downloadFailed.
    void cancel();

Q_SIGNALS:
    // 0…1; the enclosure's announced length stands in when the server sends none.
    void progressChanged(double fraction);

private:
    struct Transfer {
        qint64 written = 0;
        bool tooLarge = false;
        bool writeFailed = false;
    };

    qint64 limit() const;
    Result<QString, ClientUpdateError> verify(const QString& path);

    UpdateFeedItem m_item;
    QString m_publicKeyLine;
    QString m_folder;
    QNetworkAccessManager& m_network;
    QPointer<QNetworkReply> m_reply;
};
