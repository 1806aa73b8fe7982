#pragma once

#include "ShelfDecoder.h"
#include "ShelfServicing.h"
#include "preferences/PreferencesWriter.h"

#include <QObject>
#include <QUrl>

class QNetworkAccessManager;

// Fetches the shelf document from the service and keeps the last good copy, as received, in the
// preferences under "shelf.cache.v2". The copy is written on the preferences writer's thread: the
// shelf that arrives is shown without waiting for the disk, and the service waits for the write
// when it goes.
class ShelfService : public QObject, public ShelfServicing {
    Q_OBJECT

public:
    // Fetches through `network`, which outlives the service.
    explicit ShelfService(QNetworkAccessManager& network, QObject* parent = nullptr);

    // The preference key of the cached document.
    static QString cacheKey();
    // The bound of the cached document's line in the preferences file (PreferencesFile): the
    // document's own bound, written with the file's escapes (a byte above 0x7E, a quote or a
    // backslash takes up to four characters there, and a few more for quoting).
    static constexpr qint64 cacheValueLimit = 6 * ShelfDecoder::maximumBytes;
    // "api/shelf" under the service base URL.
    static QUrl shelfURL();

    // GET with "Accept: application/json" and a 15-second limit, always from the network and never
    // kept in the HTTP cache. A status outside 200–299 is badStatus; a body past the document's
    // bounds (ShelfDecoder) is invalidResponse and stops the transfer; another body that is not a
    // shelf document fails with the reader's error. Neither is cached.
    QCoro::Task<Result<ShelfResponse, ShelfFetchError>> fetchShelf() override;
    // The cached document; bytes that no longer read as one count as no cache (and stay stored,
    // unless they pass the document's bounds).
    std::optional<ShelfResponse> loadCachedShelf() override;

private:
    QNetworkAccessManager& m_network;
    PreferencesWriter m_preferences;
};
