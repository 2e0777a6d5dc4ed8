#include "VLSelectorRowView.h"

#include "VLRoundSelectionDrawer.h"

#include <QPainter>

void VLSelectorRowView::paint(QPainter* painter, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const
{
    QStyleOptionViewItem content = option;
    if (option.state & QStyle::State_Selected) {
        VLRoundSelectionDrawer::drawSelectionInRect(*painter, option.rect);
        // The text stays readable on the drawn selection; the style draws no selection of its own.
        content.state &= ~QStyle::State_Selected;
        content.palette.setColor(QPalette::Text, option.palette.color(QPalette::HighlightedText));
    }
    QStyledItemDelegate::paint(painter, content, index);
}
