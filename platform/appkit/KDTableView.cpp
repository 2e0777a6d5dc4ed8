/*
 * Adds row-number access on top of Qt's model indexes and selection model. Reads and changes alike
 * tolerate a view that has no model yet, and row numbers outside the model are ignored.
 */
#include "KDTableView.h"

#include <QHeaderView>
#include <algorithm>

KDTableView::KDTableView(QWidget* parent)
    : KDItemViewActions<QTableView>(parent)
{
    setSelectionBehavior(QAbstractItemView::SelectRows);
    verticalHeader()->hide();
    horizontalHeader()->setStretchLastSection(true);
}

int KDTableView::numberOfRows() const
{
    return model() ? model()->rowCount() : 0;
}

QList<int> KDTableView::selectedRowIndexes() const
{
    QList<int> rows;
    if (!selectionModel())
        return rows;
    // The selection model promises no order for these, hence the sort that selectedRow relies on
    // to return the lowest row.
    for (const QModelIndex& index : selectionModel()->selectedRows())
        rows << index.row();
    std::sort(rows.begin(), rows.end());
    return rows;
}

int KDTableView::selectedRow() const
{
    const QList<int> rows = selectedRowIndexes();
    return rows.isEmpty() ? -1 : rows.first();
}

void KDTableView::selectRowIndexes(const QList<int>& rows, bool byExtendingSelection)
{
    if (!model() || !selectionModel())
        return;
    QItemSelection selection;
    const int lastColumn = std::max(0, model()->columnCount() - 1);
    // In a table of ten rows, {1, 4, 99} selects rows 1 and 4 and makes 4 current, while
    // selectedRow still answers 1. An empty list clears the selection unless it is being extended.
    for (int row : rows) {
        if (row >= 0 && row < model()->rowCount())
            selection.select(model()->index(row, 0), model()->index(row, lastColumn));
    }
    const auto command =
        byExtendingSelection ? QItemSelectionModel::Select : QItemSelectionModel::ClearAndSelect;
    selectionModel()->select(selection, command | QItemSelectionModel::Rows);
    // NoUpdate moves the keyboard position without touching the selection just made.
    if (!selection.isEmpty())
        selectionModel()->setCurrentIndex(selection.last().topLeft(), QItemSelectionModel::NoUpdate);
}

void KDTableView::deselectAll()
{
    if (selectionModel())
        selectionModel()->clearSelection();
}

void KDTableView::scrollRowToVisible(int row)
{
    if (model() && row >= 0 && row < model()->rowCount())
        scrollTo(model()->index(row, 0));
}
