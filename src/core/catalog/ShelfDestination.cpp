/*
 * Gives a destination its identity, its title and its value semantics. The factories set the kind
 * together with the one field that kind uses, and the other field keeps its default. The id, the
 * title, the equality and the hash each switch on the kind first and read just that field, so a
 * new kind with data of its own has to be added to all four.
 */
#include "ShelfDestination.h"

#include <QCoreApplication>
#include <QHashFunctions>

ShelfDestination ShelfDestination::category(AppCategory category) {
    ShelfDestination destination(Kind::category);
    destination.m_category = category;
    return destination;
}

ShelfDestination ShelfDestination::search(const QString& query) {
    ShelfDestination destination(Kind::search);
    destination.m_query = query;
    return destination;
}

QString ShelfDestination::id() const {
    switch (m_kind) {
    case Kind::explore:
        return QStringLiteral("explore");
    case Kind::category:
        // The prefix keeps ids of different kinds apart: a search for "updates" gets
        // "search-updates", not the "updates" of the fixed destination.
        return QStringLiteral("category-") + AppCategories::rawValue(m_category);
    case Kind::updates:
        return QStringLiteral("updates");
    case Kind::search:
        return QStringLiteral("search-") + m_query;
    }
    // Getting here is undefined behaviour, so a new kind needs its case above.
    Q_UNREACHABLE();
}

QString ShelfDestination::title() const {
    switch (m_kind) {
    case Kind::explore:
        return QCoreApplication::translate("ShelfDestination", "Explore");
    case Kind::category:
        return AppCategories::title(m_category);
    case Kind::updates:
        return QCoreApplication::translate("ShelfDestination", "Updates");
    case Kind::search:
        return m_query.isEmpty() ? QCoreApplication::translate("ShelfDestination", "Search")
                                 : QCoreApplication::translate("ShelfDestination", "Search: %1").arg(m_query);
    }
    Q_UNREACHABLE();
}

bool operator==(const ShelfDestination& a, const ShelfDestination& b) {
    if (a.m_kind != b.m_kind)
        return false;
    switch (a.m_kind) {
    case ShelfDestination::Kind::category:
        return a.m_category == b.m_category;
    case ShelfDestination::Kind::search:
        return a.m_query == b.m_query;
    // Explore and updates carry no data, so the same kind is enough to be equal.
    default:
        return true;
    }
}

// Hashes exactly what operator== compares, because equal destinations must have equal hashes. The
// kind goes into the seed first, so a category and a search with the same text start from
// different seeds.
size_t qHash(const ShelfDestination& destination, size_t seed) noexcept {
    seed = qHash(static_cast<int>(destination.kind()), seed);
    switch (destination.kind()) {
    case ShelfDestination::Kind::category:
        return qHash(AppCategories::rawValue(destination.appCategory()), seed);
    case ShelfDestination::Kind::search:
        return qHash(destination.query(), seed);
    default:
        return seed;
    }
}
