#include "VLHistoryCommitListGraphPainter.h"

#include "VLCommitHistoryViewStyles.h"
#include "ZODivCommitGraphDrawer.h"

#include <QPainter>
#include <QPainterPath>
#include <QVarLengthArray>
#include <utility>

namespace {
QColor colorForLine(quint32 lineID, const VLCommitHistoryViewStyles& styles)
{
    return styles.lineColors.isEmpty() ? styles.textColor
                                       : styles.lineColors[lineID % styles.lineColors.size()];
}
} // namespace

void VLHistoryCommitListGraphPainter::paint(QPainter& painter, const QRect& rect,
                                            const ZODivCommitGraphLines& lines, bool isMergeCommit,
                                            const VLCommitHistoryViewStyles& styles,
                                            const std::optional<QColor>& edgeColor)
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
    // Stroked a colour at a time: straight lanes as one batch of lines, bends as one path, since
    // a row of a busy history crosses dozens of lanes and each stroke of its own costs a path.
    struct Strokes {
        QVarLengthArray<QLineF, 32> straight;
        QPainterPath bends;
    };
    QVarLengthArray<std::pair<QRgb, Strokes>, 8> strokesByColor;
    const auto strokesForColor = [&strokesByColor](QRgb color) -> Strokes& {
        for (auto& [rgb, strokes] : strokesByColor)
            if (rgb == color)
                return strokes;
        strokesByColor.append({color, Strokes()});
        return strokesByColor.back().second;
    };
    for (const ZODivCommitGraphLine& line : lines.commitLines) {
        // A starting line leaves the dot; an ending one arrives at it; others cross the row.
        const QPointF from = line.isStarting ? dot : QPointF(centre(line.startIndex), top);
        const QPointF to = line.isEnding ? dot : QPointF(centre(line.endIndex), bottom);
        Strokes& strokes = strokesForColor(colorForLine(line.lineID, styles).rgba());
        if (from.x() == to.x()) {
            strokes.straight.append(QLineF(from, to));
        } else {
            const double bend = (to.y() - from.y()) / 2.0;
            strokes.bends.moveTo(from);
            strokes.bends.cubicTo(QPointF(from.x(), from.y() + bend), QPointF(to.x(), to.y() - bend), to);
        }
    }
    painter.setBrush(Qt::NoBrush);
    if (edgeColor) {
        painter.setPen(QPen(*edgeColor, 4.0, Qt::SolidLine, Qt::FlatCap));
        for (const auto& [rgb, strokes] : strokesByColor) {
            painter.drawLines(strokes.straight.constData(), int(strokes.straight.size()));
            painter.drawPath(strokes.bends);
        }
    }
    // Lanes run at whole pixels, two wide: they need no antialiasing, which would rasterise each
    // as a path; the bends do.
    painter.setRenderHint(QPainter::Antialiasing, false);
    for (const auto& [rgb, strokes] : strokesByColor) {
        painter.setPen(QPen(QColor::fromRgba(rgb), 2.0, Qt::SolidLine, Qt::FlatCap));
        if (!strokes.straight.isEmpty())
            painter.drawLines(strokes.straight.constData(), int(strokes.straight.size()));
    }
    painter.setRenderHint(QPainter::Antialiasing);
    for (const auto& [rgb, strokes] : strokesByColor) {
        if (strokes.bends.isEmpty())
            continue;
        painter.setPen(QPen(QColor::fromRgba(rgb), 2.0, Qt::SolidLine, Qt::RoundCap));
        painter.drawPath(strokes.bends);
    }
    const QColor bubbleColor = bubbleColorForLines(lines, styles);
    const double radius = std::min(styles.columnWidth, rect.height()) * 0.3;
    if (edgeColor) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(*edgeColor);
        painter.drawEllipse(dot, radius + 3, radius + 3);
    }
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
