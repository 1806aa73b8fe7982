/*
 * Sends a file as an HTTP body piece by piece, with range requests and deliberate drops or
 * throttling. A caller works out the ranges with takeRanges(), puts them in Options and calls
 * serve(), which opens the file and installs a callback on the response. The library runs that
 * callback after serve() has returned, once per piece, so the open file lives in a shared pointer
 * the callback holds. Plain, chunked and multipart bodies all read the file through writePiece().
 * The stop position is worked out once per answer, and a callback that returns false breaks the
 * connection there.
 */
#include "FileStreaming.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QRegularExpression>

#include <httplib.h>

#include <chrono>
#include <memory>
#include <thread>

// One Pacer serves one answer. The callbacks hold copies of Options, and the shared pointer makes
// every copy count in the same `sent`.
struct FileStreaming::Options::Pacer {
    qint64 bytesPerSecond = 0;
    std::chrono::steady_clock::time_point start;
    qint64 sent = 0;

    // Waits until `bytes` more may have been sent since the first piece.
    void pace(qint64 bytes) {
        // The clock starts with the first piece, so time spent before the body begins earns no
        // credit.
        if (sent == 0)
            start = std::chrono::steady_clock::now();
        sent += bytes;
        // The deadline comes from the total sent, so a wait that ran long shortens the next. At
        // 16384 bytes per second, 8 KiB pieces are due to end 0.5 s and 1 s after the start. The
        // rate must not be 0; serve() makes a Pacer only for a rate above 0.
        std::this_thread::sleep_until(start + std::chrono::microseconds(sent * 1000000 / bytesPerSecond));
    }
};

namespace {
constexpr qint64 kPiece = qint64{64} * 1024;
// Throttled answers use smaller pieces to keep the waits short: at 8192 bytes per second one piece
// means 1 s of waiting, where a full one would mean 8 s.
constexpr qint64 kThrottledPiece = qint64{8} * 1024;

// Writes up to one piece from `offset`; false stops the transfer (the connection is closed).
bool writePiece(QFile& file, qint64 offset, qint64 wanted, const FileStreaming::Options& options, qint64 stopAt,
                httplib::DataSink& sink) {
    // A negative `stopAt` means no early stop.
    if (stopAt >= 0 && offset >= stopAt)
        return false;
    qint64 length = std::min(wanted, options.bytesPerSecond > 0 ? kThrottledPiece : kPiece);
    // The last piece is cut to end exactly at the stop. With stopAt 100000 and offset 65536 it is
    // 34464 bytes long, and a call at offset 100000 then returns false.
    if (stopAt >= 0)
        length = std::min(length, stopAt - offset);
    // The position is set for every piece, so nothing depends on where the previous read ended.
    if (!file.seek(offset))
        return false;
    const QByteArray data = file.read(length);
    // An empty read means an error or a file that became shorter. Going on would make no progress,
    // so the transfer ends.
    if (data.isEmpty() || !sink.write(data.constData(), static_cast<size_t>(data.size())))
        return false;
    if (options.pacer)
        options.pacer->pace(data.size());
    return true;
}

// Where the transfer stops early, as a position in the file; -1 when it does not.
qint64 stopPosition(qint64 size, qint64 first, const FileStreaming::Options& options) {
    // `truncateAt` is measured from the start of the file and `dropAfter` from the first byte
    // sent; the earlier position wins. For size 1000, first 400, truncateAt 0.5 and dropAfter 50
    // the candidates are 500 and 450, so the stop is 450.
    qint64 stopAt = options.truncateAt >= 0 ? static_cast<qint64>(static_cast<double>(size) * options.truncateAt) : -1;
    if (options.dropAfter >= 0)
        stopAt = stopAt < 0 ? first + options.dropAfter : std::min(stopAt, first + options.dropAfter);
    return stopAt;
}
} // namespace

// A malformed part discards the whole header, while a well-formed range past the end is dropped
// alone. An empty result therefore has two meanings, which `unsatisfiable` tells apart: false is
// the whole file, true is that no asked range lies in it.
QList<FileStreaming::ByteRange> FileStreaming::takeRanges(const httplib::Request& request, qint64 size,
                                                          const QStringList& validators, bool* unsatisfiable) {
    *unsatisfiable = false;
    // The library parsed the header into `ranges` and would cut the body itself; the request is the
    // server's own (non-const) object, lent to the handler as const.
    const_cast<httplib::Request&>(request).ranges.clear();
    if (request.get_header_value_count("Range") != 1)
        return {};
    // Another validator means the client's partial copy belongs to a different state of the file.
    // It gets the whole file, so that it does not join bytes of two states.
    if (request.has_header("If-Range") &&
        !validators.contains(QString::fromStdString(request.get_header_value("If-Range")).trimmed()))
        return {};
    const QString header = QString::fromStdString(request.get_header_value("Range")).trimmed();
    if (!header.startsWith(u"bytes="))
        return {};
    const QStringList asked = header.mid(6).split(u',');
    if (asked.size() > maxRanges)
        return {};
    // Eighteen digits always fit in a qint64, so the conversions below cannot overflow. A longer
    // number counts as malformed.
    static const QRegularExpression pattern(QStringLiteral("^(\\d{1,18})-(\\d{0,18})$"));
    static const QRegularExpression suffix(QStringLiteral("^-(\\d{1,18})$"));
    QList<ByteRange> ranges;
    for (const QString& one : asked) {
        // The last N bytes.
        if (const QRegularExpressionMatch last = suffix.match(one.trimmed()); last.hasMatch()) {
            // In a file of 1000 bytes "-200" gives 800 to 999 and "-5000" gives 0 to 999. "-0", or
            // an empty file, gives length 0 and adds no range.
            const qint64 length = std::min(size, last.captured(1).toLongLong());
            if (length > 0)
                ranges.append({size - length, size - 1});
            continue;
        }
        const QRegularExpressionMatch match = pattern.match(one.trimmed());
        if (!match.hasMatch())
            return {};
        ByteRange range{match.captured(1).toLongLong(), size - 1};
        // An end past the file is cut back: "990-2000" in 1000 bytes becomes 990 to 999.
        if (!match.captured(2).isEmpty())
            range.last = std::min(range.last, match.captured(2).toLongLong());
        // This compares the end as asked, not the one cut back. Otherwise "1200-1300" in 1000
        // bytes would look reversed (999 is below 1200) and count as malformed instead of out of
        // reach.
        if (!match.captured(2).isEmpty() && match.captured(2).toLongLong() < range.first)
            return {};
        if (range.first < size)
            ranges.append(range);
    }
    *unsatisfiable = ranges.isEmpty();
    return ranges;
}

// The file's content is not read, so the cost does not grow with its size. The line breaks keep
// the fields apart: size 1 with time 23 and size 12 with time 3 would otherwise give the same
// digits. The quotes belong to the tag, and If-Range is compared with them included.
QString FileStreaming::entityTag(const QString& path) {
    const QFileInfo info(path);
    const QByteArray identity = QFile::encodeName(info.absoluteFilePath()) + '\n' + QByteArray::number(info.size()) +
                                '\n' + QByteArray::number(info.lastModified().toMSecsSinceEpoch());
    return u'"' + QString::fromLatin1(QCryptographicHash::hash(identity, QCryptographicHash::Sha256).toHex().left(24)) +
           u'"';
}

// The C locale keeps day and month names English, as HTTP dates require, whatever the system
// language is.
QString FileStreaming::lastModified(const QString& path) {
    return QLocale::c().toString(QFileInfo(path).lastModified().toUTC(), QStringLiteral("ddd, dd MMM yyyy hh:mm:ss")) +
           QStringLiteral(" GMT");
}

namespace {
// The parts of a multipart/byteranges body: each part's head, then its bytes of the file.
struct Segment {
    QByteArray text;      // sent as is, when `length` is 0
    qint64 fileFirst = 0; // otherwise `length` bytes of the file from here
    qint64 length = 0;
};

// Two ranges give head, bytes, head, bytes, closing line. Each range must hold at least one byte,
// because a length of 0 marks a segment as text; takeRanges() returns no empty ones.
QList<Segment> multipartSegments(const QList<FileStreaming::ByteRange>& ranges, qint64 size, const char* contentType,
                                 const QByteArray& boundary) {
    QList<Segment> segments;
    for (const FileStreaming::ByteRange& range : ranges) {
        segments.append({"\r\n--" + boundary + "\r\nContent-Type: " + contentType + "\r\nContent-Range: bytes " +
                             QByteArray::number(range.first) + '-' + QByteArray::number(range.last) + '/' +
                             QByteArray::number(size) + "\r\n\r\n",
                         0, 0});
        segments.append({{}, range.first, range.last - range.first + 1});
    }
    segments.append({"\r\n--" + boundary + "--\r\n", 0, 0});
    return segments;
}

qint64 segmentLength(const Segment& segment) {
    return segment.length > 0 ? segment.length : segment.text.size();
}

// Writes up to one piece of the multipart body from `offset`; false stops the transfer.
bool writeMultipartPiece(QFile& file, const QList<Segment>& segments, qint64 offset, qint64 wanted,
                         const FileStreaming::Options& options, qint64 stopAt, httplib::DataSink& sink) {
    qint64 start = 0;
    // Finds the segment that holds `offset` and writes from that one only; the next call continues
    // behind it. With a head of 90 bytes and then 100 file bytes, offset 120 is byte 30 of the
    // second segment.
    for (const Segment& segment : segments) {
        const qint64 length = segmentLength(segment);
        if (offset < start + length) {
            const qint64 within = offset - start;
            if (segment.length == 0) {
                qint64 count = std::min(wanted, length - within);
                if (stopAt >= 0)
                    count = std::min(count, stopAt - offset);
                if (count <= 0)
                    return false;
                return sink.write(segment.text.constData() + within, static_cast<size_t>(count));
            }
            // The file's piece, with the drop position moved into the file's positions.
            const qint64 fileStop = stopAt >= 0 ? segment.fileFirst + within + (stopAt - offset) : -1;
            // The piece ends with its segment, so it cannot run on into file bytes outside the
            // range. For fileFirst 500, within 30, offset 120 and stopAt 150, fileStop is 560.
            return writePiece(file, segment.fileFirst + within, std::min(wanted, length - within), options, fileStop,
                              sink);
        }
        start += length;
    }
    return false;
}
} // namespace

// False means the file could not be opened; the response is still untouched then, and the caller
// can answer with an error. True means the body is set up, not that it has been sent.
bool FileStreaming::serve(httplib::Response& response, const QString& path, const char* contentType,
                          const Options& given) {
    Options options = given;
    if (options.bytesPerSecond > 0)
        options.pacer = std::make_shared<Options::Pacer>(Options::Pacer{options.bytesPerSecond, {}, 0});
    auto file = std::make_shared<QFile>(path);
    if (!file->open(QIODevice::ReadOnly))
        return false;
    const qint64 size = file->size();
    if (options.ranges.size() > 1) {
        // The boundary must not occur in the parts, which a hash makes very unlikely. The same
        // path and size always give the same one.
        const QByteArray boundary =
            "quorvane-" +
            QCryptographicHash::hash(QFile::encodeName(path) + QByteArray::number(size), QCryptographicHash::Sha256)
                .toHex()
                .left(24);
        auto segments =
            std::make_shared<QList<Segment>>(multipartSegments(options.ranges, size, contentType, boundary));
        // This becomes the Content-Length, so it has to be counted with the same segmentLength()
        // that the writer uses to find its place.
        qint64 bodyLength = 0;
        for (const Segment& segment : *segments)
            bodyLength += segmentLength(segment);
        response.status = 206;
        // Here the stop is a position in the multipart body, heads included; writeMultipartPiece()
        // converts it for the file.
        const qint64 stopAt = stopPosition(bodyLength, 0, options);
        response.set_content_provider(
            static_cast<size_t>(bodyLength), ("multipart/byteranges; boundary=" + boundary).toStdString(),
            [file, segments, options, stopAt](size_t offset, size_t length, httplib::DataSink& sink) {
                return writeMultipartPiece(*file, *segments, static_cast<qint64>(offset), static_cast<qint64>(length),
                                           options, stopAt, sink);
            });
        return true;
    }
    const std::optional<ByteRange> range =
        options.ranges.isEmpty() ? std::nullopt : std::optional<ByteRange>(options.ranges.first());
    const qint64 first = range ? range->first : 0;
    // `end` is one past the last byte: a range of 0 to 99 gives end 100 and a body of 100 bytes.
    // Content-Range names the last byte itself, hence the `end - 1` below.
    const qint64 end = range ? range->last + 1 : size;
    if (range) {
        response.status = 206;
        response.set_header("Content-Range", "bytes " + std::to_string(first) + '-' + std::to_string(end - 1) + '/' +
                                                 std::to_string(size));
    }
    const qint64 stopAt = stopPosition(size, first, options);
    if (options.chunked) {
        // The callback keeps its own place in the file, shared between copies of the callback.
        auto position = std::make_shared<qint64>(first);
        response.set_chunked_content_provider(
            contentType, [file, position, options, stopAt, end](size_t, httplib::DataSink& sink) {
                // done() sends the closing chunk, without which the client would keep waiting. An
                // empty file gets here on the first call.
                if (*position >= end) {
                    sink.done();
                    return true;
                }
                if (!writePiece(*file, *position, end - *position, options, stopAt, sink))
                    return false;
                *position = std::min(end, *position + (options.bytesPerSecond > 0 ? kThrottledPiece : kPiece));
                return true;
            });
        return true;
    }
    // The library counts `offset` from the start of the body, so `first` is added: for the range
    // 500 to 999, offset 0 reads byte 500.
    response.set_content_provider(
        static_cast<size_t>(end - first), contentType,
        [file, options, stopAt, first](size_t offset, size_t length, httplib::DataSink& sink) {
            return writePiece(*file, first + static_cast<qint64>(offset), static_cast<qint64>(length), options, stopAt,
                              sink);
        });
    return true;
}
