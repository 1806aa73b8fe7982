#pragma once

#include <QByteArray>

// A shelf document of `appCount` apps with every field filled, and `bannerCount` banners over the
// first apps (every other one with artwork), as the service would publish a very large shelf.
namespace ShelfGenerator {
QByteArray document(int appCount, int bannerCount);
}
