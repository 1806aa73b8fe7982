#pragma once

#include <QAbstractListModel>

#include <QList>

#include <algorithm>
#include <functional>

// A list model that follows a new list by changing rows in place: rows that stay get `dataChanged`
// where they differ, rows past the end are inserted or removed. Views keep their delegates and
// their scroll positions.
class InPlaceListModel : public QAbstractListModel {
protected:
    using QAbstractListModel::QAbstractListModel;

    // `current`, the model's rows, becomes `next` in two steps: first the rows both have (one
    // `dataChanged` over those that differ), then the rows past the shorter end. Between the
    // steps every row reads as what it is, so the rows around an insertion or removal never change
    // inside it.
    template <typename Row>
    void replaceList(QList<Row>& current, const QList<Row>& next) {
        const qsizetype common = std::min(current.size(), next.size());
        qsizetype firstChanged = -1;
        qsizetype lastChanged = -1;
        for (qsizetype row = 0; row < common; ++row) {
            if (current.at(row) == next.at(row))
                continue;
            current[row] = next.at(row);
            if (firstChanged < 0)
                firstChanged = row;
            lastChanged = row;
        }
        if (firstChanged >= 0)
            Q_EMIT dataChanged(index(int(firstChanged)), index(int(lastChanged)));
        if (next.size() < current.size()) {
            beginRemoveRows({}, int(next.size()), int(current.size() - 1));
            current.resize(next.size());
            endRemoveRows();
        } else if (next.size() > current.size()) {
            beginInsertRows({}, int(current.size()), int(next.size() - 1));
            current.append(next.mid(current.size()));
            endInsertRows();
        }
    }

    // `rowChanged(row)` is asked, for the rows that stay, before `assign` swaps in the new list.
    void replaceRows(int oldCount, int newCount, const std::function<bool(int)>& rowChanged,
                     const std::function<void()>& assign);
};
