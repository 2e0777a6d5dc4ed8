#pragma once

#include <QStyledItemDelegate>

// Draws the rows of a selector list with the application's rounded selection.
class VLSelectorRowView : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
};
