/*
 * Paints the rows of the quick open list straight from the model's roles. GroupRole decides
 * between a one-line title and a two-line repository row, and sizeHint and paint both go by it, so
 * the height and the drawing agree.
 */
#include "VLQuickOpenItemCellView.h"

#include "VLQuickOpenItemListModel.h"
#include "VLRoundSelectionDrawer.h"

#include <QIcon>
#include <QPainter>

QSize VLQuickOpenItemCellView::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    return {option.rect.width(),
            index.data(VLQuickOpenItemListModel::GroupRole).toBool() ? groupHeight() : height()};
}

void VLQuickOpenItemCellView::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                    const QModelIndex& index) const
{
    // Both ways out restore the painter; a font or pen left behind would carry over to the next
    // row.
    painter->save();
    const QRect rect = option.rect;
    const QPalette& palette = option.palette;
    QFont smallFont = option.font;
    smallFont.setPointSizeF(smallFont.pointSizeF() * 0.85);
    if (index.data(VLQuickOpenItemListModel::GroupRole).toBool()) {
        painter->setFont(smallFont);
        painter->setPen(palette.color(QPalette::PlaceholderText));
        painter->drawText(rect.adjusted(20, 0, -20, 0), Qt::AlignLeft | Qt::AlignVCenter,
                          index.data().toString());
        painter->restore();
        return;
    }
    const bool isSelected = option.state.testFlag(QStyle::State_Selected);
    // Drawn before icon and texts, which would otherwise be covered.
    if (isSelected)
        VLRoundSelectionDrawer::drawSelectionInRect(*painter, rect);
    const QColor textColor = palette.color(isSelected ? QPalette::HighlightedText : QPalette::Text);
    const QRect iconRect(rect.left() + 20, rect.center().y() - 10, 20, 20);
    const QIcon icon = index.data(Qt::DecorationRole).value<QIcon>();
    if (isSelected)
        VLRoundSelectionDrawer::drawIconOnSelection(*painter, icon, iconRect);
    else
        icon.paint(painter, iconRect, Qt::AlignCenter, QIcon::Normal);
    // With a row 400 wide at 0, the icon covers 20 to 39, the text starts at 51 and is 328 wide,
    // which leaves 20 free at the right.
    const int left = iconRect.right() + 12;
    const int width = rect.right() - 20 - left;
    // In a 40 high row at 0 the title takes 3 to 21 and the location 20 to 36.
    const QRect titleRect(left, rect.top() + 3, width, rect.height() / 2 - 1);
    const QRect locationRect(left, rect.top() + rect.height() / 2, width, rect.height() / 2 - 3);
    painter->setFont(option.font);
    painter->setPen(textColor);
    // Cut in the middle, so that both the start and the end of a long name stay readable.
    painter->drawText(titleRect, Qt::AlignLeft | Qt::AlignVCenter,
                      QFontMetrics(option.font).elidedText(index.data().toString(), Qt::ElideMiddle, width));
    painter->setFont(smallFont);
    painter->setPen(isSelected ? textColor : palette.color(QPalette::PlaceholderText));
    painter->drawText(
        locationRect, Qt::AlignLeft | Qt::AlignVCenter,
        QFontMetrics(smallFont).elidedText(index.data(VLQuickOpenItemListModel::LocationRole).toString(),
                                           Qt::ElideMiddle, width));
    painter->restore();
}
