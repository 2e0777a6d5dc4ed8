/*
 * Draws the visible lines of the file's text, each at its row's height below the given top, then
 * lets the base class add the rules between runs.
 */
#include "VLBlameTextView.h"

#include <QPainter>
#include <QTextOption>

namespace {
constexpr int LeadingInset = 6;
} // namespace

VLBlameTextView::VLBlameTextView(QWidget* parent)
    : VLBlobColumnView(parent)
{
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

int VLBlameTextView::contentWidth() const
{
    // Fixed pitch: a line's width is its column count; no text layout per line is needed.
    return int(blobText().columnCount()) * fontMetrics().horizontalAdvance(QLatin1Char('m')) +
           2 * LeadingInset;
}

void VLBlameTextView::paintRows(QPainter& painter, qsizetype firstLine, qsizetype lastLine, int top)
{
    painter.setPen(textColor());
    const int height = lineHeight();
    // At least the viewport's width, so short lines get the whole visible row.
    const int width = std::max(contentWidth(), viewport()->width());
    const QStringList& lines = blobText().lines();
    QTextOption option(Qt::AlignLeft | Qt::AlignVCenter);
    option.setWrapMode(QTextOption::NoWrap);
    // With a space 8 pixels wide, tabs stop at 64, 128 and so on.
    option.setTabStopDistance(8 * fontMetrics().horizontalAdvance(QLatin1Char(' ')));
    // The requested rows may run past the text's last line.
    for (qsizetype line = firstLine; line <= lastLine && line < lines.size(); ++line) {
        const QRectF row(LeadingInset, top + (line - firstLine) * height, width, height);
        painter.drawText(row, lines[line], option);
    }
    paintGroupRules(painter, firstLine, lastLine, top);
}
