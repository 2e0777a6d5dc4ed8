#pragma once

#include "KDItemViewActions.h"

#include <QList>
#include <QTableView>

// A table of rows over an item model, selected by whole rows.
class KDTableView : public KDItemViewActions<QTableView> {
    Q_OBJECT
public:
    explicit KDTableView(QWidget* parent = nullptr);

    int numberOfRows() const;
    // The selected rows in ascending order.
    QList<int> selectedRowIndexes() const;
    // The first selected row, -1 without selection.
    int selectedRow() const;
    void selectRowIndexes(const QList<int>& rows, bool byExtendingSelection = false);
    void deselectAll();
    void scrollRowToVisible(int row);
};
