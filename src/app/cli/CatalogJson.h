#pragma once

#include "catalog/CatalogApp.h"

#include <QJsonObject>

// An app with the field names of the catalog model; absent optional fields are left out.
QJsonObject toJson(const CatalogApp& app);
