/*
 * Streams a file as a response body, piece by piece, and can slow or cut the transfer on request.
 * The caller first uses takeRange() with the file's validators, puts the result in the options and
 * then calls serve(). serve() sets the headers and registers a provider that the HTTP library
 * calls later; each call ends in writePiece(), which seeks, reads and writes one piece. Stop
 * positions are offsets in the file, not in the body.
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

namespace {
constexpr qint64 kPiece = 64 * 1024;
// Smaller pieces spread a throttled transfer more evenly, since the pause comes after each whole
// piece.
constexpr qint64 kThrottledPiece = 8 * 1024;

// Writes up to one piece from `offset`; false stops the transfer (the connection is closed).
bool writePiece(QFile& file, qint64 offset, qint64 wanted, const FileStreaming::Options& options, qint64 stopAt,
                httplib::DataSink& sink) {
    if (stopAt >= 0 && offset >= stopAt)
        return false;
    qint64 length = std::min(wanted, options.bytesPerSecond > 0 ? kThrottledPiece : kPiece);
    // Shortens the last piece so that not one byte at or past the stop position is sent.
    if (stopAt >= 0)
        length = std::min(length, stopAt - offset);
    if (!file.seek(offset))
        return false;
    const QByteArray data = file.read(length);
    // An empty read covers both a read error and a file that has become shorter since it was
    // opened; either one ends the transfer.
    if (data.isEmpty() || !sink.write(data.constData(), static_cast<size_t>(data.size())))
        return false;
    // The pause lasts as long as the piece should take: 8192 bytes at 65536 bytes per second give
    // 125000 microseconds.
    if (options.bytesPerSecond > 0)
        std::this_thread::sleep_for(std::chrono::microseconds(data.size() * 1000000 / options.bytesPerSecond));
    return true;
}

// Where the transfer stops early, as a position in the file; -1 when it does not.
qint64 stopPosition(qint64 size, qint64 first, const FileStreaming::Options& options) {
    // The share counts from the start of the file, the drop from the start of the body, and the
    // earlier stop wins. With size 1000, first 200, truncateAt 0.5 and dropAfter 100, the
    // candidates are 500 and 300, so the transfer stops at 300.
    qint64 stopAt = options.truncateAt >= 0 ? static_cast<qint64>(static_cast<double>(size) * options.truncateAt) : -1;
    if (options.dropAfter >= 0)
        stopAt = stopAt < 0 ? first + options.dropAfter : std::min(stopAt, first + options.dropAfter);
    return stopAt;
}
} // namespace

std::optional<FileStreaming::ByteRange> FileStreaming::takeRange(const httplib::Request& request, qint64 size,
                                                                 const QStringList& validators, bool* unsatisfiable) {
    *unsatisfiable = false;
    // The library parsed the header into `ranges` and would cut the body itself; the request is the
    // server's own (non-const) object, lent to the handler as const.
    const_cast<httplib::Request&>(request).ranges.clear();
    if (request.get_header_value_count("Range") != 1)
        return std::nullopt;
    // The validator must match as text; otherwise the client's partial copy is of another state of
    // the file and it gets the whole file.
    if (request.has_header("If-Range") &&
        !validators.contains(QString::fromStdString(request.get_header_value("If-Range")).trimmed()))
        return std::nullopt;
    // Eighteen digits always fit in a qint64. Suffix ranges such as "bytes=-500" and lists of
    // ranges do not match and are answered with the whole file.
    static const QRegularExpression pattern(QStringLiteral("^bytes=(\\d{1,18})-(\\d{0,18})$"));
    const QRegularExpressionMatch match =
        pattern.match(QString::fromStdString(request.get_header_value("Range")).trimmed());
    if (!match.hasMatch())
        return std::nullopt;
    ByteRange range{match.captured(1).toLongLong(), size - 1};
    // An end past the file is cut to its last byte: "bytes=200-5000" of 1000 bytes becomes 200 to
    // 999.
    if (!match.captured(2).isEmpty())
        range.last = std::min(range.last, match.captured(2).toLongLong());
    // This must come before the reversed-range check. For "bytes=1000-" of 1000 bytes, last is 999
    // and below first, so the other check would hide that the range is unsatisfiable.
    if (range.first >= size) {
        *unsatisfiable = true;
        return std::nullopt;
    }
    if (range.last < range.first)
        return std::nullopt;
    return range;
}

QString FileStreaming::entityTag(const QString& path) {
    const QFileInfo info(path);
    // The tag is built from metadata, not content, so large files need no reading; a new size or
    // modification time changes it.
    const QByteArray identity = QFile::encodeName(info.absoluteFilePath()) + '\n' + QByteArray::number(info.size()) +
                                '\n' + QByteArray::number(info.lastModified().toMSecsSinceEpoch());
    return u'"' + QString::fromLatin1(QCryptographicHash::hash(identity, QCryptographicHash::Sha256).toHex().left(24)) +
           u'"';
}

QString FileStreaming::lastModified(const QString& path) {
    // The C locale keeps day and month names English, as HTTP dates require, and the time is
    // turned into UTC before "GMT" is added.
    return QLocale::c().toString(QFileInfo(path).lastModified().toUTC(), QStringLiteral("ddd, dd MMM yyyy hh:mm:ss")) +
           QStringLiteral(" GMT");
}

bool FileStreaming::serve(httplib::Response& response, const QString& path, const char* contentType,
                          const Options& options) {
    // Shared because the provider runs after serve() has returned and has to keep the open file
    // alive until the transfer ends.
    auto file = std::make_shared<QFile>(path);
    if (!file->open(QIODevice::ReadOnly))
        return false;
    const qint64 size = file->size();
    const qint64 first = options.range ? options.range->first : 0;
    // One past the last byte, so end - first is the body length: the range 200 to 999 gives 800
    // bytes.
    const qint64 end = options.range ? options.range->last + 1 : size;
    if (options.range) {
        response.status = 206;
        response.set_header("Content-Range", "bytes " + std::to_string(first) + '-' + std::to_string(end - 1) + '/' +
                                                 std::to_string(size));
    }
    const qint64 stopAt = stopPosition(size, first, options);
    if (options.chunked) {
        auto position = std::make_shared<qint64>(first);
        response.set_chunked_content_provider(
            contentType, [file, position, options, stopAt, end](size_t, httplib::DataSink& sink) {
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
    // The library's offset counts from the start of the body, so `first` is added to get the file
    // position. Stopping early leaves the body shorter than the announced length.
    response.set_content_provider(
        static_cast<size_t>(end - first), contentType,
        [file, options, stopAt, first](size_t offset, size_t length, httplib::DataSink& sink) {
            return writePiece(*file, first + static_cast<qint64>(offset), static_cast<qint64>(length), options, stopAt,
                              sink);
        });
    return true;
}
