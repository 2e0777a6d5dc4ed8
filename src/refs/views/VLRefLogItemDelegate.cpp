#include "VLRefLogItemDelegate.h"

#include "VLBadgeItem.h"
#include "VLGeneralViewStyles.h"
#include "VLRefLogViewHelpers.h"
#include "VLViewStyles.h"

#include <QApplication>
#include <QPainter>
#include <QPainterPath>

namespace {
constexpr int Padding = 6;
constexpr int BadgePadding = 5;
constexpr qreal CornerRadius = 4;
} // namespace

QRect VLRefLogItemDelegate::badgeRect(const QRect& rowRect, const QFont& font, const QString& commandName)
{
    const QFontMetrics metrics(font);
    const int lineHeight = metrics.height();
    return QRect(rowRect.left() + Padding, rowRect.top() + Padding + lineHeight + 2,
                 metrics.horizontalAdvance(commandName) + 2 * BadgePadding, lineHeight + 2);
}

QSize VLRefLogItemDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    // No width of its own: the row is as wide as the list and elides its lines. As wide as its
    // texts, a long one ("moving from main to <full hash>", git's reason of a failed load) widened
    // every row past the list's edge.
    if (index.data(CommandNameRole).toString().isEmpty())
        return {0, QStyledItemDelegate::sizeHint(option, index).height()};
    const int lineHeight = QFontMetrics(option.font).height();
    return {0, 2 * Padding + 2 * lineHeight + 4};
}

void VLRefLogItemDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                 const QModelIndex& index) const
{
    const QString commandName = index.data(CommandNameRole).toString();
    if (commandName.isEmpty())
        return QStyledItemDelegate::paint(painter, option, index);
    QStyleOptionViewItem row = option;
    initStyleOption(&row, index);
    // The option's text has its line breaks turned into line separators: the item's own text is split.
    const QString subject = index.data(Qt::DisplayRole).toString().section(QLatin1Char('\n'), 0, 0);
    row.text.clear();
    const QWidget* widget = option.widget;
    QStyle* style = widget ? widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &row, painter, widget);

    const bool isSelected = row.state & QStyle::State_Selected;
    const QPalette& palette = row.palette;
    const QColor textColor = palette.color(isSelected ? QPalette::HighlightedText : QPalette::Text);
    const QFontMetrics metrics(row.font);
    const QRect content = row.rect.adjusted(Padding, Padding, -Padding, -Padding);
    painter->save();
    painter->setFont(row.font);
    painter->setPen(textColor);
    painter->drawText(QRect(content.left(), content.top(), content.width(), metrics.height()),
                      Qt::AlignLeft | Qt::AlignVCenter,
                      metrics.elidedText(subject, Qt::ElideRight, content.width()));

    const std::shared_ptr<VLBadgeItem> badge = VLRefLogViewHelpers::badgeItemForCommandName(commandName);
    const QRect badgeBox = badgeRect(row.rect, row.font, commandName);
    const QColor background = isSelected ? badge->selectedBackgroundColor : badge->backgroundColor;
    const QColor border = isSelected ? badge->selectedBorderColor : badge->borderColor;
    painter->setRenderHint(QPainter::Antialiasing);
    QPainterPath box;
    box.addRoundedRect(QRectF(badgeBox).adjusted(0.5, 0.5, -0.5, -0.5), CornerRadius, CornerRadius);
    if (background.isValid())
        painter->fillPath(box, background);
    painter->strokePath(box, QPen(border.isValid() ? border : palette.color(QPalette::Mid), 1));
    // A coloured badge turns near white on the selection, so its title takes the selection's colour.
    if (!background.isValid())
        painter->setPen(textColor);
    else
        painter->setPen(isSelected ? palette.color(QPalette::Highlight)
                                   : VLViewStyles::styles<VLGeneralViewStyles>().textColor);
    painter->drawText(badgeBox, Qt::AlignCenter, commandName);

    const QColor secondary =
        isSelected ? textColor : VLViewStyles::styles<VLGeneralViewStyles>().secondaryTextColor;
    painter->setPen(secondary);
    const QRect details(badgeBox.right() + BadgePadding, badgeBox.top(),
                        content.right() - badgeBox.right() - BadgePadding, badgeBox.height());
    painter->drawText(
        details, Qt::AlignLeft | Qt::AlignVCenter,
        metrics.elidedText(index.data(DetailsRole).toString(), Qt::ElideRight, details.width()));
    painter->restore();
}
