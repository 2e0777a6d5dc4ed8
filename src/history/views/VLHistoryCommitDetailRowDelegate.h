#pragma once

#include <QStyledItemDelegate>

// Paints the rows of the commit detail outline under their cells. A row that cannot be selected
// (the header, the message, a diff's lines) is never marked as the keyboard's place: selectable text
// in its cell takes the focus and makes the row current, and the outline, focused again by a click
// on a file's arrow, would frame the whole row.
class VLHistoryCommitDetailRowDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};
