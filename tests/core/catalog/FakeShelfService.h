#pragma once

#include "catalog/ShelfDecoder.h"
#include "catalog/ShelfServicing.h"

#include <QCoro/QCoroTimer>

#include <chrono>

// A shelf service without a network: answers each fetch with `answer` after `delay`, and keeps
// `cachedBytes` as the stored copy (decoded as the real service does, so bad bytes are no cache).
class FakeShelfService : public ShelfServicing {
public:
    std::optional<Result<ShelfResponse, ShelfFetchError>> answer;
    QByteArray cachedBytes;
    std::chrono::milliseconds delay{0};
    int fetchCount = 0;

    QCoro::Task<Result<ShelfResponse, ShelfFetchError>> fetchShelf() override {
        ++fetchCount;
        if (delay.count() > 0)
            co_await QCoro::sleepFor(delay);
        co_return answer.value_or(ShelfFetchError::invalidResponse());
    }

    std::optional<ShelfResponse> loadCachedShelf() override {
        if (cachedBytes.isNull())
            return std::nullopt;
        auto decoded = ShelfDecoder::decode(cachedBytes);
        if (!decoded)
            return std::nullopt;
        return std::move(decoded).value();
    }
};
