#pragma once

#include "Result.h"
#include "ShelfDTO.h"
#include "ShelfFetchError.h"

#include <QCoro/QCoroTask>

#include <optional>

// Where the catalog store gets shelf documents from; tests supply their own.
class ShelfServicing {
public:
    virtual ~ShelfServicing() = default;

    // Fetches the current document from the service. Runs on the main thread; only the network
    // wait leaves it.
    virtual QCoro::Task<Result<ShelfResponse, ShelfFetchError>> fetchShelf() = 0;
    // The last document that was fetched and read successfully, or nothing.
    virtual std::optional<ShelfResponse> loadCachedShelf() = 0;
};
