/*
 * Paints one row of the step list in layers: the rounded selection, the image, the elided title
 * and, on unselected rows, the grid line. Colours and font come from the shared view styles, while
 * the item's flags and the option's state decide between normal, selected and disabled looks. The
 * base delegate supplies only the row's width.
 */
#include "VLGettingStartedSidebarCellView.h"

#include "VLGeneralViewStyles.h"
#include "VLGettingStartedViewStyles.h"
#include "VLViewStyles.h"

#include <QPainter>

namespace {
constexpr int HorizontalPadding = 16;
constexpr int ImageTextSpacing = 12;
constexpr int SelectionInset = 6;
constexpr double SelectionRadius = 6.0;
} // namespace

int VLGettingStartedSidebarCellView::height()
{
    return 48;
}

QSize VLGettingStartedSidebarCellView::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    return {QStyledItemDelegate::sizeHint(option, index).width(), height()};
}

void VLGettingStartedSidebarCellView::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                            const QModelIndex& index) const
{
    const VLGettingStartedViewStyles& styles = VLViewStyles::styles<VLGettingStartedViewStyles>();
    const VLGeneralViewStyles& general = VLViewStyles::general();
    const bool enabled = index.flags().testFlag(Qt::ItemIsEnabled);
    const bool selected = option.state.testFlag(QStyle::State_Selected);
    // The view uses the same painter for its other rows, so pen, brush, font and render hint are
    // put back by restore() at the end.
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    const QRect row = option.rect;
    if (selected) {
        painter->setPen(Qt::NoPen);
        painter->setBrush(general.selectedContentBackgroundColor);
        // In a row 48 high the selection is 42 high, 3 clear above and below, and 6 clear at each
        // side.
        painter->drawRoundedRect(QRectF(row.adjusted(SelectionInset, 3, -SelectionInset, -3)), SelectionRadius,
                                 SelectionRadius);
    }
    const QIcon image = index.data(Qt::DecorationRole).value<QIcon>();
    // The added 1 makes up for QRect's centre rounding down. For a row from 0 with height 48 the
    // centre is 23, so the image starts at 23 - 12 + 1 = 12 and leaves 12 free above and below.
    const QRect imageRect(row.left() + HorizontalPadding, row.center().y() - ImageSize / 2 + 1, ImageSize,
                          ImageSize);
    image.paint(painter, imageRect, Qt::AlignCenter, enabled ? QIcon::Normal : QIcon::Disabled);
    // Disabled is tested last and so wins over the selection's text colour.
    QColor textColor = selected ? general.selectedTextColor : styles.sidebarTextColor;
    if (!enabled)
        textColor = general.tertiaryTextColor;
    painter->setPen(textColor);
    painter->setFont(styles.sidebarFont);
    // Text starts 16 + 24 + 12 = 52 from the row's left edge and ends 16 before its right edge; a
    // longer title is cut with an ellipsis.
    const QRect textRect = row.adjusted(HorizontalPadding + ImageSize + ImageTextSpacing, 0, -HorizontalPadding, 0);
    painter->drawText(textRect, Qt::AlignVCenter | Qt::AlignLeft,
                      painter->fontMetrics().elidedText(index.data(Qt::DisplayRole).toString(), Qt::ElideRight,
                                                        textRect.width()));
    // The line between steps stays clear of the selection's rounded ends.
    if (!selected) {
        QPen grid(styles.sidebarGridColor);
        grid.setWidthF(styles.sidebarGridWidth);
        painter->setPen(grid);
        // QRect's bottom is the last pixel row inside it, 47 for a row from 0 with height 48.
        // Adding 0.5 puts the line through that pixel row's middle, so an antialiased line of
        // width 1 stays sharp.
        const double y = row.bottom() + 0.5;
        painter->drawLine(QPointF(row.left() + HorizontalPadding, y), QPointF(row.right() - HorizontalPadding, y));
    }
    painter->restore();
}
