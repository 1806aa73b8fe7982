#pragma once

#include "ShelfCatalog.h"

#include <QHash>
#include <QString>

#include <memory>
#include <mutex>
#include <optional>

class ArtworkPainter;
class MinisignKey;

// What an archive holds: the signed bundle, or one of the broken forms tests ask for.
enum class ArchiveVariant { signedBundle, unsignedBundle, tampered, dotDot, noApp, nested };

// Builds an app's zip archive once per version and form, into the data folder, and hands out its
// path. Builds of different archives run side by side; a second request for the same archive
// waits for the first build. Thread-safe.
class ArchiveBuilder {
public:
    ArchiveBuilder(QString folder, const MinisignKey& publisherKey, ArtworkPainter& artwork);

    // An uploaded archive of the app's version, when there is one, for the signed form; else the
    // built one.
    std::optional<QString> archive(const ShelfApp& app, ArchiveVariant variant, QString* error);
    // Keeps `zip` as the archive of the app's version (tests bring archives no build makes).
    bool storeUploaded(const ShelfApp& app, const QByteArray& zip, QString* error);

    static QString variantName(ArchiveVariant variant);

private:
    QString uploadedPath(const ShelfApp& app) const;
    bool build(const ShelfApp& app, ArchiveVariant variant, const QString& path, QString* error) const;

    QString m_folder;
    const MinisignKey& m_key;
    ArtworkPainter& m_artwork;
    std::mutex m_mutex;
    QHash<QString, std::shared_ptr<std::mutex>> m_building;
};
