#pragma once

#include <QByteArray>
#include <QMap>
#include <QString>

// The entries of a zip archive read with libarchive: regular files with their bytes and
// permission bits, and every entry name as stored (including ones that leave the folder).
struct ZipContents {
    struct File {
        QByteArray data;
        int mode = 0;
    };

    bool valid = false;
    QStringList names;
    QMap<QString, File> files;

    static ZipContents read(const QByteArray& archive);
    // Top-level folder names ("Focus Flow.app").
    QStringList topLevel() const;
};

// Runs `minisign -V` on `data` with `signature` and `publicKey`; true when it accepts.
bool minisignAccepts(const QByteArray& data, const QByteArray& signature, const QString& publicKey,
                     QString* output = nullptr);
