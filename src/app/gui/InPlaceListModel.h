#pragma once

#include <QAbstractListModel>

#include <functional>

// A list model that follows a new list by changing rows in place: rows that stay get `dataChanged`
// where they differ, rows past the end are inserted or removed. Views keep their delegates and
// their scroll positions.
class InPlaceListModel : public QAbstractListModel {
protected:
    using QAbstractListModel::QAbstractListModel;

    // `rowChanged(row)` is asked, for the rows that stay, before `assign` swaps in the new list.
    void replaceRows(int oldCount, int newCount, const std::function<bool(int)>& rowChanged,
                     const std::function<void()>& assign);
};
