#pragma once

#include <QStyledItemDelegate>

// Paints each row of the history list by its kind: commit rows by VLHistoryCommitListCellView,
// the loading and empty rows by VLHistoryCommitListLoadingCellView. Every row has one height.
class VLHistoryCommitListItemDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};
