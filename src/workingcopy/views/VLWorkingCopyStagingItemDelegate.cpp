/*
 * Paints the icons over what the base class has drawn and widens the size hint by the room they
 * take, both from the same width constant.
 */
#include "VLWorkingCopyStagingItemDelegate.h"

#include "VLFileStatusDrawer.h"
#include "VLWorkingCopyFileListModel.h"

#include <QPainter>

void VLWorkingCopyStagingItemDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                             const QModelIndex& index) const
{
    QStyledItemDelegate::paint(painter, option, index);
    const unsigned left = index.data(VLWorkingCopyFileListModel::LeftStatusRole).toUInt();
    const unsigned right = index.data(VLWorkingCopyFileListModel::RightStatusRole).toUInt();
    if (left == 0 && right == 0)
        return;
    VLFileStatusDrawer drawer;
    drawer.setLeftStatus(left);
    drawer.setRightStatus(right);
    // The selected look needs focus too, so a selected row in an unfocused view gets the normal
    // icons.
    drawer.setSelected(option.state & QStyle::State_Selected && option.state & QStyle::State_HasFocus);
    const QRect cell = option.rect;
    // QRect::right() is left + width - 1: a cell 100 wide at x 0 puts the icons from 61 to 99.
    const QRectF rect(cell.right() - StatusWidth, cell.top() + (cell.height() - StatusHeight) / 2.0,
                      StatusWidth, StatusHeight);
    painter->save();
    drawer.drawInRect(*painter, rect);
    painter->restore();
}

QSize VLWorkingCopyStagingItemDelegate::sizeHint(const QStyleOptionViewItem& option,
                                                 const QModelIndex& index) const
{
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    size.setWidth(size.width() + StatusWidth + 4);
    // At 22 high, the 14-high icons keep 4 above and below.
    size.setHeight(std::max(size.height(), 22));
    return size;
}
