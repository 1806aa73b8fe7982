#pragma once

#include "CatalogApp.h"

#include <QList>

// The built-in sample shelf, shown from the first frame until a shelf document replaces it.
// Nothing in it can be downloaded.
namespace MockCatalog {
const QList<CatalogApp>& apps();
}
