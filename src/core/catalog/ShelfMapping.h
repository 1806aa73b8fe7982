#pragma once

#include "CatalogApp.h"
#include "ShelfDTO.h"

#include <QList>
#include <QStringList>

// How a shelf document becomes the apps the screens show.
namespace ShelfMapping {
// The document's apps as catalog apps, in document order, and the ids of the featured apps in
// banner order.
struct MappedShelf {
    QList<CatalogApp> apps;
    QStringList featuredOrder;
};

// The colours of an app whose accent is missing or not a colour.
QList<Rgba> fallbackGradient();

// The trimmed text, or nothing when it is absent or trims to nothing.
std::optional<QString> nonEmptyTrimmed(const std::optional<QString>& text);

// A text of one line as the screens show it (ShownText::line), trimmed; nothing when that leaves
// nothing.
std::optional<QString> nonEmptyLine(const std::optional<QString>& text);

// A plain text of several lines (ShownText::lines): line breaks as "\n", then trimmed; nothing when it trims to
// nothing.
std::optional<QString> nonEmptyPlainText(const std::optional<QString>& text);

// The trimmed address when it parses as an absolute URL whose scheme is one of `schemes` (in lower
// case) and that names a host; otherwise nothing.
std::optional<QString> webAddress(const QString& text, const QStringList& schemes);
// The trimmed address when an image may come from it (Network::isImageAddress): https, or plain
// http on a loopback host.
std::optional<QString> imageAddress(const QString& text);

// The banners by ascending sortOrder, document order kept among equal values.
QList<ShelfBannerDTO> sortedBanners(const QList<ShelfBannerDTO>& banners);

// One app record with the banner chosen for its slug (or none). Of the page's keys, a screenshot
// that is not an http or https address and a website that is not an https address are left out
// (the browser opens the website on a click), and so is a download size of 0.
CatalogApp catalogApp(const ShelfAppDTO& app, const ShelfBannerDTO* banner, const QList<Rgba>& fallbackColors);

// Every app of the document with the first banner of its slug in sorted order, and the featured
// order: the slugs of the sorted banners that carry an image (of all sorted banners when none
// does) that name an app of the document.
MappedShelf map(const ShelfResponse& document);

// The number of banners whose imageUrl is not blank.
qsizetype bannersWithImageCount(const QList<ShelfBannerDTO>& banners);

// "v<version>|<updatedAt>|<featured ids joined with ,>".
QString fingerprint(const ShelfResponse& document, const QStringList& featuredOrder);
} // namespace ShelfMapping
