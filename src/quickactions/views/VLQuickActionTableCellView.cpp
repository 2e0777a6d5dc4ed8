/*
 * Paints one row from the model's roles, in an order that settles the widths: background and icon
 * first, then the hint of a selected row, then the title and subtitle in the room left between
 * them. The empty row takes a path of its own and shows centred text.
 */
#include "VLQuickActionTableCellView.h"

#include "VLQuickActionItemListModel.h"
#include "VLRoundSelectionDrawer.h"

#include <QApplication>
#include <QIcon>
#include <QPainter>

namespace {

constexpr int IconSize = 20;
constexpr int Inset = 20;

} // namespace

QSize VLQuickActionTableCellView::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const
{
    // The height does not depend on the content, which the list needs because it is set to uniform
    // item sizes.
    return {option.rect.width(), height()};
}

void VLQuickActionTableCellView::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                       const QModelIndex& index) const
{
    painter->save();
    const QRect rect = option.rect;
    const QPalette& palette = option.palette;
    // This branch returns early, so it has to restore the painter itself to match the save above.
    if (index.data(VLQuickActionItemListModel::EmptyRowRole).toBool()) {
        painter->setPen(palette.color(QPalette::PlaceholderText));
        painter->drawText(rect, Qt::AlignCenter, index.data(Qt::DisplayRole).toString());
        painter->restore();
        return;
    }
    const bool isSelected = option.state.testFlag(QStyle::State_Selected);
    if (isSelected)
        VLRoundSelectionDrawer::drawSelectionInRect(*painter, rect);
    const QColor textColor = palette.color(isSelected ? QPalette::HighlightedText : QPalette::Text);
    const QColor secondaryColor = isSelected ? textColor : palette.color(QPalette::PlaceholderText);

    const QIcon icon = index.data(Qt::DecorationRole).value<QIcon>();
    // In a row from y 0 to 39 the centre is 19, so the icon covers y 9 to 28.
    const QRect iconRect(rect.left() + Inset, rect.center().y() - IconSize / 2, IconSize, IconSize);
    if (isSelected)
        VLRoundSelectionDrawer::drawIconOnSelection(*painter, icon, iconRect);
    else
        icon.paint(painter, iconRect, Qt::AlignCenter, QIcon::Normal);

    QFont hintFont = option.font;
    hintFont.setPointSizeF(hintFont.pointSizeF() * 0.85);
    // Right end of the texts: the inset from the row's edge, unless a hint moves it further left
    // below.
    int textRight = rect.right() - Inset;
    if (isSelected) {
        const QString hint = index.data(VLQuickActionItemListModel::ActionInfoRole).toString();
        const QFontMetrics metrics(hintFont);
        int hintWidth = 0;
        // The hint can hold several lines; the widest one sets the width of its column, as
        // measured in the smaller font it is drawn in.
        for (const QString& line : hint.split(QLatin1Char('\n')))
            hintWidth = std::max(hintWidth, metrics.horizontalAdvance(line));
        const QRect hintRect(textRight - hintWidth, rect.top(), hintWidth, rect.height());
        painter->setFont(hintFont);
        painter->setPen(secondaryColor);
        painter->drawText(hintRect, Qt::AlignRight | Qt::AlignVCenter, hint);
        // Leaves a gap of 12 before the hint, so a long title is shortened on the selected row
        // sooner than on the others.
        textRight = hintRect.left() - 12;
    }

    const int textLeft = iconRect.right() + 12;
    // In a row 40 high starting at y 0, the title's rectangle covers y 3 to 21 and the subtitle's
    // y 20 to 36.
    const QRect titleRect(textLeft, rect.top() + 3, textRight - textLeft, rect.height() / 2 - 1);
    const QRect subtitleRect(textLeft, rect.top() + rect.height() / 2, textRight - textLeft,
                             rect.height() / 2 - 3);
    QFont titleFont = option.font;
    painter->setFont(titleFont);
    painter->setPen(textColor);
    const QFontMetrics titleMetrics(titleFont);
    // Eliding in the middle keeps both ends of a long text readable, such as the first folder and
    // the file name of a path.
    painter->drawText(
        titleRect, Qt::AlignLeft | Qt::AlignVCenter,
        titleMetrics.elidedText(index.data(Qt::DisplayRole).toString(), Qt::ElideMiddle, titleRect.width()));
    painter->setFont(hintFont);
    painter->setPen(secondaryColor);
    const QFontMetrics subtitleMetrics(hintFont);
    painter->drawText(
        subtitleRect, Qt::AlignLeft | Qt::AlignVCenter,
        subtitleMetrics.elidedText(index.data(VLQuickActionItemListModel::SubtitleRole).toString(),
                                   Qt::ElideMiddle, subtitleRect.width()));
    painter->restore();
}
