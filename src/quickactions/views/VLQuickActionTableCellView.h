#pragma once

#include <QStyledItemDelegate>

// Draws a palette row, 40 points high: the rounded selection, the icon, the title over the
// subtitle and, on the selected row only, the hint of what Return and Tab do; the row that says
// nothing was found shows its text alone.
class VLQuickActionTableCellView : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    static int height() { return 40; }

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};
