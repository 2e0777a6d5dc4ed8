#pragma once

#include <QStyledItemDelegate>

// Draws a stash's row across the list's one column: its subject over "Based on" its branch, with
// the date it was saved at the right, so that the subject has the whole width.
class VLStashesListCellDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    static constexpr int OriginBranchRole = Qt::UserRole + 1;
    static constexpr int CreationDateRole = Qt::UserRole + 2;
    static constexpr int RowHeight = 52;

    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    // The second line as the row reads it.
    static QString originText(const QString& originBranch);
};
