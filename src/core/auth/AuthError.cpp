/*
 * Picks the description by the type of error held, decided at compile time for each alternative.
 */
#include "AuthError.h"

QString AuthError::description() const {
    return std::visit(
        [](const auto& error) -> QString {
            using T = std::decay_t<decltype(error)>;
            // The leading :: reaches the free function, which this member's name would hide.
            if constexpr (std::is_same_v<T, LoopbackServerError>)
                return ::description(error);
            else if constexpr (std::is_same_v<T, PlatformError>)
                return error.description;
            else
                return error.description();
        },
        m_error);
}
