#pragma once

#include "ShelfCatalog.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <functional>

class MinisignKey;

// One file of an app bundle, its path relative to the bundle root. A generated file has no data
// in memory: its bytes come from a seeded generator, the same every time.
struct BundleFile {
    QString path;
    QByteArray data;
    int mode = 0644;
    qint64 generatedSize = -1;
    quint64 seed = 0;
};

using ByteSink = std::function<void(const char*, qsizetype)>;

// The files of a demo app bundle and its signature: Contents/_CodeSignature/CodeResources (the
// hash and mode of every file) with a minisign signature beside it.
namespace BundleLayout {
QList<BundleFile> files(const ShelfApp& app, const QByteArray& iconPng);
QByteArray infoPlist(const ShelfApp& app, const QString& executable);
QByteArray launcherScript(const ShelfApp& app);

QByteArray codeResources(const QList<BundleFile>& files);
// Adds the two signature files, covering everything in `files` at that moment.
void sign(QList<BundleFile>& files, const MinisignKey& key, const QString& trustedComment);

// Feeds the file's bytes to `sink` in pieces.
void produce(const BundleFile& file, const ByteSink& sink);
qint64 size(const BundleFile& file);
} // namespace BundleLayout
