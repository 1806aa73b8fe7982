#pragma once

#include <QByteArray>
#include <QSet>
#include <QString>

#include <functional>

struct archive;

// Writes a zip archive with libarchive. Parent folders get their own entries, once each, before
// the first entry inside them.
class ZipWriter {
public:
    ZipWriter() = default;
    ~ZipWriter();
    ZipWriter(const ZipWriter&) = delete;
    ZipWriter& operator=(const ZipWriter&) = delete;

    // `store`: no compression (fast for large generated payloads).
    bool open(const QString& path, bool store);
    bool addFile(const QString& path, const QByteArray& data, int mode);
    // A file of `size` bytes that `produce` writes in pieces through the given sink.
    bool addStream(const QString& path, qint64 size, int mode,
                   const std::function<void(const std::function<void(const char*, qsizetype)>&)>& produce);
    bool close();
    QString errorString() const { return m_error; }

private:
    bool addDirectories(const QString& filePath);
    bool writeHeader(const QString& path, unsigned int type, int mode, qint64 size);
    bool fail();

    archive* m_archive = nullptr;
    QSet<QString> m_directories;
    QString m_error;
};
