/*
 * Measures and draws a stash's row in two lines, and leaves rows without a creation date to the
 * base class. sizeHint() and paint() must use the same test for that, or a row would be drawn in a
 * height meant for the other kind. The display text is the subject; the branch and the already
 * formatted date come through the two custom roles.
 */
#include "VLStashesListCellDelegate.h"

#include "VLGeneralViewStyles.h"
#include "VLViewStyles.h"

#include <QApplication>
#include <QPainter>

namespace {
constexpr int Padding = 6;
constexpr int DateGap = 12;
} // namespace

QString VLStashesListCellDelegate::originText(const QString& originBranch)
{
    return QApplication::translate("VLStashesListCellDelegate", "Based on %1").arg(originBranch);
}

QSize VLStashesListCellDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    // Rows without a stash (the empty list's) draw as plain text.
    if (!index.data(CreationDateRole).isValid())
        return QStyledItemDelegate::sizeHint(option, index);
    const int lineHeight = QFontMetrics(option.font).height();
    // With a line height of 16 the lines need 2*6 + 2*16 + 2 = 46, so RowHeight's 52 applies. At
    // 20 they need 54, and the row grows instead of letting the lines overlap.
    return {QStyledItemDelegate::sizeHint(option, index).width(),
            std::max(RowHeight, 2 * Padding + 2 * lineHeight + 2)};
}

void VLStashesListCellDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                      const QModelIndex& index) const
{
    if (!index.data(CreationDateRole).isValid())
        return QStyledItemDelegate::paint(painter, option, index);
    QStyleOptionViewItem row = option;
    initStyleOption(&row, index);
    const QString subject = row.text;
    // Cleared so that the style draws the background and the selection but not the subject, which
    // is painted below in its own place.
    row.text.clear();
    const QWidget* widget = option.widget;
    QStyle* style = widget ? widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &row, painter, widget);

    const bool isSelected = row.state & QStyle::State_Selected;
    // On a selected row both lines take the highlighted text colour, since the secondary colour is
    // meant for the normal background.
    const QColor textColor = row.palette.color(isSelected ? QPalette::HighlightedText : QPalette::Text);
    const QColor secondary =
        isSelected ? textColor : VLViewStyles::styles<VLGeneralViewStyles>().secondaryTextColor;
    const QFontMetrics metrics(row.font);
    const QRect content = row.rect.adjusted(Padding, Padding, -Padding, -Padding);
    const int lineHeight = metrics.height();
    // The view uses one painter for many rows; without save() and restore() the font and pen set
    // here would carry over to the next.
    painter->save();
    painter->setFont(row.font);
    painter->setPen(textColor);
    painter->drawText(QRect(content.left(), content.top(), content.width(), lineHeight),
                      Qt::AlignLeft | Qt::AlignVCenter,
                      metrics.elidedText(subject, Qt::ElideRight, content.width()));
    // The date stays whole; the branch gives way to it.
    const QString date = index.data(CreationDateRole).toString();
    const int dateWidth = std::min(metrics.horizontalAdvance(date), content.width());
    // QRect::bottom() is top + height - 1, hence the + 1. For a content rectangle from 6 to 45 and
    // a line height of 16, the line starts at 30 and ends exactly at 45.
    const QRect second(content.left(), content.bottom() - lineHeight + 1, content.width(), lineHeight);
    painter->setPen(secondary);
    painter->drawText(second, Qt::AlignRight | Qt::AlignVCenter, date);
    // In a content width of 200 a date of 80 leaves 200 - 80 - 12 = 108 for the branch. A date
    // that fills the row would leave -12, which is raised to 0 so that no negative width reaches
    // the elision or the rectangle.
    const int originWidth = std::max(0, content.width() - dateWidth - DateGap);
    painter->drawText(QRect(second.left(), second.top(), originWidth, lineHeight),
                      Qt::AlignLeft | Qt::AlignVCenter,
                      metrics.elidedText(originText(index.data(OriginBranchRole).toString()),
                                         Qt::ElideRight, originWidth));
    painter->restore();
}
