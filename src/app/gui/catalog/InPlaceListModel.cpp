/*
 * Replaces a model's rows through callbacks, comparing before assign because rowChanged may still
 * need the old list.
 */
#include "InPlaceListModel.h"

#include <algorithm>

void InPlaceListModel::replaceRows(int oldCount, int newCount, const std::function<bool(int)>& rowChanged,
                                   const std::function<void()>& assign) {
    int firstChanged = -1;
    int lastChanged = -1;
    for (int row = 0; row < std::min(oldCount, newCount); ++row) {
        if (!rowChanged(row))
            continue;
        if (firstChanged < 0)
            firstChanged = row;
        lastChanged = row;
    }
    if (newCount < oldCount) {
        // Bounds are inclusive: going from 5 rows to 3 removes rows 3 to 4.
        beginRemoveRows({}, newCount, oldCount - 1);
        assign();
        endRemoveRows();
    } else if (newCount > oldCount) {
        beginInsertRows({}, oldCount, newCount - 1);
        assign();
        endInsertRows();
    } else {
        assign();
    }
    // One range covers everything from the first to the last difference, including unchanged rows
    // between them.
    if (firstChanged >= 0)
        Q_EMIT dataChanged(index(firstChanged), index(lastChanged));
}
