/*
 * Draws a heading's text to the right of the timeline column and, if its role asks for it, the
 * line through the row, at the x the commit cell computes so that both rows' lines join.
 */
#include "VLFileHistoryTimelineGroupCellView.h"

#include "VLCommitHistoryViewStyles.h"
#include "VLFileHistoryTimelineCommitCellView.h"

#include <QModelIndex>
#include <QPainter>
#include <QStyleOptionViewItem>

void VLFileHistoryTimelineGroupCellView::paint(QPainter& painter, const QStyleOptionViewItem& option,
                                               const QModelIndex& index,
                                               const VLCommitHistoryViewStyles& styles)
{
    const QRect rect = option.rect;
    painter.save();
    // This is 13 + 14 = 27 pixels from the row's left edge, whether or not the line is drawn.
    const int textLeft = VLFileHistoryTimelineCommitCellView::timelineCentreX(rect.left()) +
                         VLFileHistoryTimelineCommitCellView::TimelineWidth;
    if (index.data(DrawsTimelineRole).toBool()) {
        const double x = VLFileHistoryTimelineCommitCellView::timelineCentreX(rect.left());
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(styles.lineColors.value(1, styles.secondaryTextColor), 2));
        // A heading has no node to leave room for, so one stroke spans the full height.
        painter.drawLine(QPointF(x, rect.top()), QPointF(x, rect.bottom() + 1));
    }
    painter.setFont(styles.groupRowFont);
    painter.setPen(styles.groupRowFontColor);
    painter.drawText(rect.adjusted(textLeft - rect.left(), 0, -6, 0), Qt::AlignLeft | Qt::AlignVCenter,
                     index.data(Qt::DisplayRole).toString());
    painter.restore();
}
