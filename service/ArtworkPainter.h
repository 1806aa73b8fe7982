#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>

#include <mutex>

// Draws the shelf's artwork as PNG: app icons (a tile in the app's accent with an emblem) and
// banner pictures. Drawn on first request and kept in memory. Thread-safe.
class ArtworkPainter {
public:
    // `seed` picks the emblem; the same inputs always give the same picture.
    QByteArray iconPng(const QString& seed, const QString& accent);
    QByteArray bannerPng(const QString& seed, const QString& accent);

    static QByteArray drawIcon(const QString& seed, const QString& accent, int size);
    static QByteArray drawBanner(const QString& seed, const QString& accent, int width, int height);

private:
    std::mutex m_mutex;
    QHash<QString, QByteArray> m_cache;
};
