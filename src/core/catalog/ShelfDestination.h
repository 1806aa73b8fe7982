#pragma once

#include "AppCategory.h"

#include <QString>

// What the main area shows: explore, one category, updates, or a search.
class ShelfDestination {
public:
    enum class Kind { explore, category, updates, search };

    static ShelfDestination explore() { return ShelfDestination(Kind::explore); }
    static ShelfDestination category(AppCategory category);
    static ShelfDestination updates() { return ShelfDestination(Kind::updates); }
    static ShelfDestination search(const QString& query);

    Kind kind() const { return m_kind; }
    // Meaningful for `category` only.
    AppCategory appCategory() const { return m_category; }
    // Meaningful for `search` only.
    const QString& query() const { return m_query; }

    QString id() const;
    QString title() const;

    friend bool operator==(const ShelfDestination& a, const ShelfDestination& b);

private:
    explicit ShelfDestination(Kind kind)
        : m_kind(kind) {}

    Kind m_kind;
    AppCategory m_category = AppCategory::focus;
    QString m_query;
};

size_t qHash(const ShelfDestination& destination, size_t seed = 0) noexcept;
