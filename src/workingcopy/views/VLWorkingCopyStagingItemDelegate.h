#pragma once

#include <QStyledItemDelegate>

// Draws the staging column of the file list: the check box as the style draws it, and the entry's
// two status icons at the cell's right edge (none when both statuses are 0).
class VLWorkingCopyStagingItemDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    static constexpr int StatusWidth = 38;
    static constexpr int StatusHeight = 14;

    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};
