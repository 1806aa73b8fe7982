#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <QtGlobal>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>

// Helpers the fuzz targets share. Each target reads one kind of outside input; the fuzzer feeds it
// bytes, and any crash, leak or undefined behaviour ends the run.
namespace FuzzSupport {
inline QByteArray bytes(const uint8_t* data, size_t size) {
    return QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
}

// Quiet: the parsers may log about what they refuse, millions of times.
inline void silenceQtMessages() {
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
}

// One temporary folder for the whole run, removed at exit.
inline QString workFolder() {
    static const QTemporaryDir folder(QDir::tempPath() + QStringLiteral("/quorvane-fuzz-XXXXXX"));
    if (!folder.isValid())
        std::abort();
    return folder.path();
}

inline void writeFile(const QString& path, const QByteArray& contents) {
    QDir().mkpath(path.section(QLatin1Char('/'), 0, -2));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(contents) != contents.size())
        std::abort();
}

// Removes a folder whatever modes its contents were given (folders without write or search
// permission included, for a run that is not root's).
inline void removeTree(const QString& path) {
    namespace fs = std::filesystem;
    std::error_code error;
    const fs::path root(path.toStdString());
    for (fs::recursive_directory_iterator it(root, error), end; !error && it != end; it.increment(error)) {
        if (it->is_directory(error) && !it->is_symlink(error))
            fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, error);
    }
    fs::remove_all(root, error);
}
} // namespace FuzzSupport
