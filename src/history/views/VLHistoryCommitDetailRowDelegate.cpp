/*
 * Paints a row through the styled delegate, first dropping the focus state from a copy of the
 * option for unselectable rows.
 */
#include "VLHistoryCommitDetailRowDelegate.h"

void VLHistoryCommitDetailRowDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                             const QModelIndex& index) const
{
    QStyleOptionViewItem rowOption = option;
    if (!(index.flags() & Qt::ItemIsSelectable))
        rowOption.state &= ~QStyle::State_HasFocus;
    QStyledItemDelegate::paint(painter, rowOption, index);
}
