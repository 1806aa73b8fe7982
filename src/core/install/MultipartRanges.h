#pragma once

#include <QByteArray>
#include <QByteArrayView>

#include <functional>
#include <optional>

// Reads a multipart/byteranges body as it arrives: each part's Content-Range, then its bytes, handed
// on with their place in the file. Holds no more than one part's head at a time.
class MultipartRanges {
public:
    // Receives `data`, which belongs at `offset` of the file; false stops the reading.
    using Sink = std::function<bool(qint64 offset, QByteArrayView data)>;

    // The boundary of a "multipart/byteranges; boundary=…" content type; nothing for another type.
    static std::optional<QByteArray> boundary(const QByteArray& contentType);

    // For the parts of a file of `fileSize` bytes, each part's total checked against it.
    MultipartRanges(const QByteArray& boundary, qint64 fileSize);

    // The next bytes of the body. False once the body is malformed (then it stays so).
    bool add(QByteArrayView bytes, const Sink& sink);
    // Whether the closing boundary has come.
    bool isComplete() const { return m_state == State::done; }

private:
    enum class State { head, data, done, failed };
    bool readHead();

    QByteArray m_delimiter; // "--" + boundary
    qint64 m_fileSize;
    State m_state = State::head;
    QByteArray m_head;
    qint64 m_offset = 0;    // where the next data byte of the part goes
    qint64 m_remaining = 0; // data bytes of the part still to come
};
