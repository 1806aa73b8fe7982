#pragma once

#include "ShelfCatalog.h"

// The apps and banners the service starts with (see README.md for the list).
namespace DemoShelf {
QList<ShelfApp> apps();
QList<ShelfBanner> banners();
} // namespace DemoShelf
