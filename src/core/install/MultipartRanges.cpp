#include "MultipartRanges.h"

#include "DownloadResume.h"

#include <QList>

namespace {
// A part's head (boundary line and headers) longer than this is not a byte-range answer.
constexpr qsizetype maxHeadBytes = qsizetype{8} * 1024;
} // namespace

std::optional<QByteArray> MultipartRanges::boundary(const QByteArray& contentType) {
    const QList<QByteArray> fields = contentType.split(';');
    if (fields.isEmpty() || fields.first().trimmed().toLower() != "multipart/byteranges")
        return std::nullopt;
    for (qsizetype i = 1; i < fields.size(); ++i) {
        const QByteArray field = fields.at(i).trimmed();
        if (!field.toLower().startsWith("boundary="))
            continue;
        QByteArray value = field.mid(9);
        if (value.size() >= 2 && value.startsWith('"') && value.endsWith('"'))
            value = value.mid(1, value.size() - 2);
        // RFC 2046: 1 to 70 characters.
        if (value.isEmpty() || value.size() > 70)
            return std::nullopt;
        return value;
    }
    return std::nullopt;
}

MultipartRanges::MultipartRanges(const QByteArray& boundary, qint64 fileSize)
    : m_delimiter("--" + boundary)
    , m_fileSize(fileSize) {}

// The head holds everything from before a delimiter to the empty line after the part's headers, or
// to the closing delimiter. True when one was read (the state then says what follows); false while
// more is needed or once it failed.
bool MultipartRanges::readHead() {
    // A head that has filled its bound and still needs more is none: add() takes no more into it.
    const auto needMore = [this] {
        if (m_head.size() > maxHeadBytes)
            m_state = State::failed;
        return false;
    };
    const qsizetype delimiterAt = m_head.indexOf(m_delimiter);
    if (delimiterAt < 0)
        return needMore();
    // What comes before the first delimiter is a preamble; between parts, only the line break.
    const qsizetype afterDelimiter = delimiterAt + m_delimiter.size();
    if (m_head.size() < afterDelimiter + 2)
        return needMore();
    if (m_head.mid(afterDelimiter, 2) == "--") {
        m_state = State::done;
        return true;
    }
    const qsizetype headersEnd = m_head.indexOf("\r\n\r\n", afterDelimiter);
    if (headersEnd < 0)
        return needMore();
    std::optional<DownloadResume::ContentRange> range;
    const QList<QByteArray> lines = m_head.mid(afterDelimiter, headersEnd - afterDelimiter).split('\n');
    for (const QByteArray& line : lines) {
        const qsizetype colon = line.indexOf(':');
        if (colon > 0 && line.left(colon).trimmed().toLower() == "content-range")
            range = DownloadResume::contentRange(line.mid(colon + 1).trimmed());
    }
    if (!range || range->total != m_fileSize) {
        m_state = State::failed;
        return false;
    }
    m_offset = range->first;
    m_remaining = range->last - range->first + 1;
    m_head.remove(0, headersEnd + 4);
    m_state = State::data;
    return true;
}

bool MultipartRanges::add(QByteArrayView bytes, const Sink& sink) {
    while (!bytes.isEmpty() || m_state == State::head) {
        switch (m_state) {
        case State::failed:
            return false;
        case State::done:
            // The epilogue means nothing.
            return true;
        case State::data: {
            const qsizetype take = static_cast<qsizetype>(std::min<qint64>(m_remaining, bytes.size()));
            if (!sink(m_offset, bytes.first(take))) {
                m_state = State::failed;
                return false;
            }
            m_offset += take;
            m_remaining -= take;
            bytes = bytes.sliced(take);
            if (m_remaining == 0)
                m_state = State::head;
            break;
        }
        case State::head: {
            // Only as much as a head can hold: the rest may be the part's data.
            const qsizetype take = std::min<qsizetype>(bytes.size(), maxHeadBytes + 1 - m_head.size());
            m_head.append(bytes.first(std::max<qsizetype>(take, 0)));
            bytes = bytes.sliced(std::max<qsizetype>(take, 0));
            if (!readHead()) {
                if (m_state == State::failed)
                    return false;
                if (bytes.isEmpty())
                    return true;
                continue;
            }
            if (m_state == State::data) {
                // What followed the head in it is the part's first data.
                const QByteArray rest = m_head;
                m_head.clear();
                if (!rest.isEmpty() && !add(rest, sink))
                    return false;
            }
            break;
        }
        }
    }
    return true;
}
