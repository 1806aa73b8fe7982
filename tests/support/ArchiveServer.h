#pragma once

#include <QByteArray>
#include <QTcpServer>
#include <QUrl>

#include <optional>

// A minimal HTTP server on loopback that answers every request with one body, announced as the test
// says: with its true length, with another one, or chunked. Runs on the test's event loop. For
// answers quorvane-service would never give.
class ArchiveServer : public QTcpServer {
    Q_OBJECT

public:
    struct Answer {
        QByteArray body;
        std::optional<qint64> announcedLength; // the Content-Length header; none: left out
        bool chunked = false;
    };

    explicit ArchiveServer(QObject* parent = nullptr);
    bool start();
    void setAnswer(Answer answer) { m_answer = std::move(answer); }
    QUrl url() const;

private:
    void answer(QTcpSocket* socket);

    Answer m_answer;
};
