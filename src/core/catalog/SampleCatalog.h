#pragma once

#include "CatalogApp.h"

#include <QList>

// The built-in sample shelf: what the catalog commands list before, or without, a shelf document of
// the service's (the window and the update run start with no apps). Nothing in it can be downloaded.
namespace SampleCatalog {
const QList<CatalogApp>& apps();
}
