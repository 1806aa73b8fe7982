#pragma once

#include "ShelfCatalog.h"

// What the demo apps' pages say (see README.md): who makes them, their website, a description, the
// notes of the shelf version, the download size and how many screenshots the service draws. A few
// apps have none of it, as an older shelf would send them.
namespace DemoPages {
// Fills the page of `app` when the demo has one for its slug.
void fill(ShelfApp& app);
} // namespace DemoPages
