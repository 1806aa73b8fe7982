#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>

#include <functional>
#include <mutex>

// Draws the shelf's artwork as PNG: app icons (a tile in the app's accent with an emblem), banner
// pictures and screenshots (a made-up window of the app on the banner's ground). Drawn on first request and kept in
// memory. Thread-safe.
class ArtworkPainter {
public:
    // `seed` picks the emblem; the same inputs always give the same picture.
    QByteArray iconPng(const QString& seed, const QString& accent);
    QByteArray bannerPng(const QString& seed, const QString& accent);
    // Screenshot `index` (from 1) of an app, 1280 × 800.
    QByteArray screenshotPng(const QString& seed, const QString& accent, int index);

    static QByteArray drawIcon(const QString& seed, const QString& accent, int size);
    static QByteArray drawBanner(const QString& seed, const QString& accent, int width, int height);
    static QByteArray drawScreenshot(const QString& seed, const QString& accent, int index, int width, int height);

private:
    // The picture under `key`, drawn on first request.
    QByteArray cached(const QString& key, const std::function<QByteArray()>& draw);

    std::mutex m_mutex;
    QHash<QString, QByteArray> m_cache;
};
