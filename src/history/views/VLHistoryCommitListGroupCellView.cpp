/*
 * Paints a date heading in one pass: the lanes first, then the separator and the title in the
 * width left beside them. The caller's graph column count sets how far the title moves right, so
 * that it lines up with the graph width given for the list.
 */
#include "VLHistoryCommitListGroupCellView.h"

#include "VLCommitHistoryViewStyles.h"
#include "VLHistoryCommitItem.h"
#include "VLHistoryCommitListGraphPainter.h"
#include "VLHistoryDateGroupItem.h"

#include <QPainter>
#include <QStyleOptionViewItem>

namespace {
constexpr int Padding = 6;
}

int VLHistoryCommitListGroupCellView::height(const VLCommitHistoryViewStyles& styles)
{
    return styles.groupRowHeight;
}

void VLHistoryCommitListGroupCellView::paint(QPainter& painter, const QStyleOptionViewItem& option,
                                             const VLHistoryDateGroupItem& item,
                                             const VLHistoryCommitItem& firstCommitItem, int graphColumnCount,
                                             const VLCommitHistoryViewStyles& styles)
{
    // The sides are inset for the text, while the lanes below take top and height from the full
    // row so that they meet those of the next row.
    QRect rect = option.rect.adjusted(Padding, 0, -Padding, 0);
    painter.save();
    if (const std::optional<ZODivCommitGraphLines> lines = firstCommitItem.graphLines();
        lines && item.drawsGraph()) {
        const int graphWidth = graphColumnCount * styles.columnWidth;
        VLHistoryCommitListGraphPainter::paintLanesAbove(
            painter, QRect(rect.left(), option.rect.top(), graphWidth, option.rect.height()), *lines, styles);
        // With 3 columns of 10 pixels the title starts 30 + 6 = 36 pixels further right; without
        // lanes it stays at the inset edge.
        rect.setLeft(rect.left() + graphWidth + Padding);
    }
    painter.setPen(styles.separatorColor);
    painter.drawLine(rect.left(), option.rect.bottom(), rect.right(), option.rect.bottom());
    painter.setFont(styles.groupRowFont);
    painter.setPen(styles.groupRowFontColor);
    painter.drawText(rect, Qt::AlignVCenter | Qt::AlignLeft,
                     QFontMetrics(styles.groupRowFont).elidedText(item.title(), Qt::ElideRight, rect.width()));
    painter.restore();
}
