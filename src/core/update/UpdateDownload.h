#pragma once

#include "ClientUpdateError.h"
#include "Result.h"
#include "UpdateFeedItem.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <QString>

class QNetworkReply;

// Downloads one release's enclosure to a file with progress and checks its signature before
// anything may use it. A download that fails or does not verify leaves no file behind.
class UpdateDownload : public QObject {
    Q_OBJECT

public:
    UpdateDownload(UpdateFeedItem item, QString publicKeyLine, QString folder, QObject* parent = nullptr);
    ~UpdateDownload() override;

    // The verified file's path.
    QCoro::Task<Result<QString, ClientUpdateError>> run();
    // Stops a running download; run() then ends with downloadFailed.
    void cancel();

Q_SIGNALS:
    // 0…1; the enclosure's announced length stands in when the server sends none.
    void progressChanged(double fraction);

private:
    Result<QString, ClientUpdateError> verify(const QString& path);

    UpdateFeedItem m_item;
    QString m_publicKeyLine;
    QString m_folder;
    QPointer<QNetworkReply> m_reply;
};
