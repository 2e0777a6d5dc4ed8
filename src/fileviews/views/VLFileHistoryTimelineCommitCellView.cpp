/*
 * Lays a commit row out from left to right with one moving left edge: the timeline column if the
 * row draws it, then the avatar, then two text lines in the remaining width. In each text line the
 * right-hand part is measured first, so that the left-hand part can be cut to what is left. Texts
 * and line flags come from the index's roles, fonts and colours from the styles, and nothing is
 * kept between calls.
 */
#include "VLFileHistoryTimelineCommitCellView.h"

#include "VLAvatarImageView.h"
#include "VLCommitHistoryViewStyles.h"

#include <QFontMetrics>
#include <QModelIndex>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionViewItem>

namespace {

constexpr int Margin = 6;
constexpr int NodeDiameter = 10;
constexpr int LineWidth = 2;

} // namespace

// With left 0 this is 6 + 7 = 13. Headings pass their own row's left edge, so a change here moves
// their line along with the commits'.
int VLFileHistoryTimelineCommitCellView::timelineCentreX(int left)
{
    return left + Margin + TimelineWidth / 2;
}

void VLFileHistoryTimelineCommitCellView::paint(QPainter& painter, const QStyleOptionViewItem& option,
                                                const QModelIndex& index, const QImage& avatar,
                                                const VLCommitHistoryViewStyles& styles)
{
    const QRect rect = option.rect;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    int left = rect.left() + Margin;
    if (index.data(DrawsTimelineRole).toBool()) {
        const QColor lineColor = styles.lineColors.value(1, styles.secondaryTextColor);
        const double x = timelineCentreX(rect.left());
        // QRect::center() gives a whole pixel: 19 for a 39-pixel row at top 0. The added half
        // makes it the true middle, 19.5.
        const double y = rect.center().y() + 0.5;
        painter.setPen(QPen(lineColor, LineWidth));
        if (index.data(DrawsUpperLineRole).toBool())
            painter.drawLine(QPointF(x, rect.top()), QPointF(x, y - NodeDiameter / 2.0));
        // QRect::bottom() is the last pixel inside the row; one more reaches the next row's top,
        // so the line has no gap.
        if (index.data(DrawsLowerLineRole).toBool())
            painter.drawLine(QPointF(x, y + NodeDiameter / 2.0), QPointF(x, rect.bottom() + 1));
        painter.setPen(QPen(styles.commitBubbleBorderColor, LineWidth));
        painter.setBrush(styles.commitBubbleBackgroundColor);
        // The pen straddles the outline: radius 4 plus half the 2-pixel pen gives 5, where the two
        // line halves stop.
        painter.drawEllipse(QPointF(x, y), (NodeDiameter - LineWidth) / 2.0,
                            (NodeDiameter - LineWidth) / 2.0);
        // With the timeline the avatar starts 26 pixels into the row, without it 6.
        left += TimelineWidth + Margin;
    }
    const QString author = index.data(AuthorNameRole).toString();
    VLAvatarImageView::paintAvatar(
        painter, QRectF(left, rect.top() + (rect.height() - AvatarSize) / 2.0, AvatarSize, AvatarSize),
        avatar, author);
    left += AvatarSize + Margin;

    const bool isSelected = option.state & QStyle::State_Selected;
    const QColor textColor = isSelected ? option.palette.highlightedText().color() : styles.textColor;
    const QColor secondaryColor =
        isSelected ? option.palette.highlightedText().color() : styles.secondaryTextColor;
    const int right = rect.right() - Margin;
    // At height 39 each line gets 17 pixels: the upper covers 2 to 18, the lower 19 to 35.
    const int lineHeight = (rect.height() - 4) / 2;
    const QRect upper(left, rect.top() + 2, right - left, lineHeight);
    const QRect lower(left, upper.bottom() + 1, right - left, lineHeight);

    const QString hash = index.data(ShortCommitHashRole).toString();
    painter.setFont(styles.hashFont);
    painter.setPen(secondaryColor);
    const int hashWidth = QFontMetrics(styles.hashFont).horizontalAdvance(hash);
    painter.drawText(upper, Qt::AlignRight | Qt::AlignVCenter, hash);
    painter.setFont(styles.subjectFont);
    painter.setPen(textColor);
    const QRect subjectRect = upper.adjusted(0, 0, -(hashWidth + Margin), 0);
    painter.drawText(
        subjectRect, Qt::AlignLeft | Qt::AlignVCenter,
        QFontMetrics(styles.subjectFont)
            .elidedText(index.data(Qt::DisplayRole).toString(), Qt::ElideRight, subjectRect.width()));

    const QString date = index.data(DateTextRole).toString();
    painter.setFont(styles.detailFont);
    painter.setPen(secondaryColor);
    const QFontMetrics detailMetrics(styles.detailFont);
    const int dateWidth = detailMetrics.horizontalAdvance(date);
    painter.drawText(lower, Qt::AlignRight | Qt::AlignVCenter, date);
    const QRect authorRect = lower.adjusted(0, 0, -(dateWidth + Margin), 0);
    painter.drawText(authorRect, Qt::AlignLeft | Qt::AlignVCenter,
                     detailMetrics.elidedText(author, Qt::ElideRight, authorRect.width()));
    painter.restore();
}
