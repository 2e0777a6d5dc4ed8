#include "VLHistoryCommitListGraphPainter.h"

#include "VLCommitHistoryViewStyles.h"
#include "ZODivCommitGraphDrawer.h"

#include <QPainter>
#include <QPainterPath>

namespace {
QColor colorForLine(quint32 lineID, const VLCommitHistoryViewStyles& styles)
{
    return styles.lineColors.isEmpty() ? styles.textColor
                                       : styles.lineColors[lineID % styles.lineColors.size()];
}
} // namespace

void VLHistoryCommitListGraphPainter::paint(QPainter& painter, const QRect& rect,
                                            const ZODivCommitGraphLines& lines, bool isMergeCommit,
                                            const VLCommitHistoryViewStyles& styles)
{
    const auto centre = [&](int column) {
        return rect.x() + column * styles.columnWidth + styles.columnWidth / 2.0;
    };
    const double top = rect.top();
    const double bottom = rect.bottom() + 1;
    const double middle = (top + bottom) / 2.0;
    const QPointF dot(centre(lines.commitIndex), middle);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    for (const ZODivCommitGraphLine& line : lines.commitLines) {
        // A starting line leaves the dot; an ending one arrives at it; others cross the row.
        const QPointF from = line.isStarting ? dot : QPointF(centre(line.startIndex), top);
        const QPointF to = line.isEnding ? dot : QPointF(centre(line.endIndex), bottom);
        QPainterPath path(from);
        if (from.x() == to.x()) {
            path.lineTo(to);
        } else {
            const double bend = (to.y() - from.y()) / 2.0;
            path.cubicTo(QPointF(from.x(), from.y() + bend), QPointF(to.x(), to.y() - bend), to);
        }
        painter.setPen(QPen(colorForLine(line.lineID, styles), 2.0, Qt::SolidLine, Qt::RoundCap));
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(path);
    }
    const QColor bubbleColor = bubbleColorForLines(lines, styles);
    const double radius = std::min(styles.columnWidth, rect.height()) * 0.3;
    painter.setPen(QPen(bubbleColor, 2.0));
    painter.setBrush(isMergeCommit ? QBrush(bubbleColor) : QBrush(styles.commitBubbleBackgroundColor));
    painter.drawEllipse(dot, radius, radius);
    painter.restore();
}

QColor VLHistoryCommitListGraphPainter::bubbleColorForLines(const ZODivCommitGraphLines& lines,
                                                            const VLCommitHistoryViewStyles& styles)
{
    // The lane through the commit's column, else the edge to its first parent (the first that
    // leaves the dot): a tip whose parent already has a lane opens none of its own and joins that one.
    const ZODivCommitGraphLine* firstParentEdge = nullptr;
    for (const ZODivCommitGraphLine& line : lines.commitLines) {
        if ((line.isEnding && line.startIndex == lines.commitIndex) ||
            (line.isStarting && line.endIndex == lines.commitIndex))
            return colorForLine(line.lineID, styles);
        if (line.isStarting && !firstParentEdge)
            firstParentEdge = &line;
    }
    return firstParentEdge ? colorForLine(firstParentEdge->lineID, styles) : styles.commitBubbleBorderColor;
}

void VLHistoryCommitListGraphPainter::paintLanesAbove(QPainter& painter, const QRect& rect,
                                                     const ZODivCommitGraphLines& lines,
                                                     const VLCommitHistoryViewStyles& styles)
{
    painter.save();
    for (const ZODivCommitGraphLine& line : lines.commitLines) {
        if (line.isStarting)
            continue;
        const double x = rect.x() + line.startIndex * styles.columnWidth + styles.columnWidth / 2.0;
        painter.setPen(QPen(colorForLine(line.lineID, styles), 2.0, Qt::SolidLine, Qt::FlatCap));
        painter.drawLine(QPointF(x, rect.top()), QPointF(x, rect.bottom() + 1));
    }
    painter.restore();
}
