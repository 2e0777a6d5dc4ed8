#pragma once

#include <QStyledItemDelegate>

// Paints each row of the history list by its kind: commit rows by VLHistoryCommitListCellView,
// date headings by VLHistoryCommitListGroupCellView, the loading and empty rows by
// VLHistoryCommitListLoadingCellView. Rows of one kind have one height.
class VLHistoryCommitListItemDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};
