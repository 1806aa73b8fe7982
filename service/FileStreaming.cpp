#include "FileStreaming.h"

#include <QFile>

#include <httplib.h>

#include <chrono>
#include <memory>
#include <thread>

namespace {
constexpr qint64 kPiece = 64 * 1024;
constexpr qint64 kThrottledPiece = 8 * 1024;

// Writes up to one piece from `offset`; false stops the transfer (the connection is closed).
bool writePiece(QFile& file, qint64 offset, qint64 wanted, const FileStreaming::Options& options, qint64 stopAt,
                httplib::DataSink& sink) {
    if (stopAt >= 0 && offset >= stopAt)
        return false;
    qint64 length = std::min(wanted, options.bytesPerSecond > 0 ? kThrottledPiece : kPiece);
    if (stopAt >= 0)
        length = std::min(length, stopAt - offset);
    if (!file.seek(offset))
        return false;
    const QByteArray data = file.read(length);
    if (data.isEmpty() || !sink.write(data.constData(), static_cast<size_t>(data.size())))
        return false;
    if (options.bytesPerSecond > 0)
        std::this_thread::sleep_for(std::chrono::microseconds(data.size() * 1000000 / options.bytesPerSecond));
    return true;
}
} // namespace

bool FileStreaming::serve(httplib::Response& response, const QString& path, const char* contentType,
                          const Options& options) {
    auto file = std::make_shared<QFile>(path);
    if (!file->open(QIODevice::ReadOnly))
        return false;
    const qint64 size = file->size();
    const qint64 stopAt =
        options.truncateAt >= 0 ? static_cast<qint64>(static_cast<double>(size) * options.truncateAt) : -1;
    if (options.chunked) {
        auto position = std::make_shared<qint64>(0);
        response.set_chunked_content_provider(
            contentType, [file, position, options, stopAt, size](size_t, httplib::DataSink& sink) {
                if (*position >= size) {
                    sink.done();
                    return true;
                }
                if (!writePiece(*file, *position, size - *position, options, stopAt, sink))
                    return false;
                *position = std::min(size, *position + (options.bytesPerSecond > 0 ? kThrottledPiece : kPiece));
                return true;
            });
        return true;
    }
    response.set_content_provider(static_cast<size_t>(size), contentType,
                                  [file, options, stopAt](size_t offset, size_t length, httplib::DataSink& sink) {
                                      return writePiece(*file, static_cast<qint64>(offset), static_cast<qint64>(length),
                                                        options, stopAt, sink);
                                  });
    return true;
}
