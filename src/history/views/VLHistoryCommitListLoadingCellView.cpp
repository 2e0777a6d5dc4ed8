/*
 * Centres the given text in the row, and saves and restores the painter so that its font and pen
 * don't leak into the rows painted next.
 */
#include "VLHistoryCommitListLoadingCellView.h"

#include "VLCommitHistoryViewStyles.h"

#include <QPainter>
#include <QStyleOptionViewItem>

void VLHistoryCommitListLoadingCellView::paint(QPainter& painter, const QStyleOptionViewItem& option,
                                               const QString& text, const VLCommitHistoryViewStyles& styles)
{
    painter.save();
    painter.setFont(styles.detailFont);
    painter.setPen(styles.secondaryTextColor);
    painter.drawText(option.rect, Qt::AlignCenter, text);
    painter.restore();
}
