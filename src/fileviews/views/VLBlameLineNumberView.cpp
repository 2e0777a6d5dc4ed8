#include "VLBlameLineNumberView.h"

#include "VLBlameViewStyles.h"
#include "VLBlobTextViewStyles.h"

#include <QPainter>

namespace {
constexpr int HorizontalInset = 10;
} // namespace

VLBlameLineNumberView::VLBlameLineNumberView(QWidget* parent)
    : VLBlobColumnView(parent)
{
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The gutter scrolls with the text beside it, whose keys it would only repeat: Tab and a shown
    // place go to the text.
    setFocusPolicy(Qt::NoFocus);
    stylesDidChange();
}

void VLBlameLineNumberView::stylesDidChange()
{
    VLBlobColumnView::stylesDidChange();
    updateWidth();
}

void VLBlameLineNumberView::updateWidth()
{
    // Counts below 100 are measured as 100, so that short files keep one gutter width.
    const QString widest = QString::number(std::max<qsizetype>(rowCount(), 100));
    setFixedWidth(fontMetrics().horizontalAdvance(widest) + 2 * HorizontalInset);
}

QColor VLBlameLineNumberView::backgroundColor() const
{
    return usesBlameStyles() ? blameStyles().lineNumberBackgroundColor
                             : blobTextStyles().lineNumberBackgroundColor;
}

QColor VLBlameLineNumberView::textColor() const
{
    return usesBlameStyles() ? blameStyles().lineNumberTextAttributes.foregroundColor
                             : blobTextStyles().lineNumberTextColor;
}

QFont VLBlameLineNumberView::styledFont() const
{
    return usesBlameStyles() ? blameStyles().lineNumberFont : blobTextStyles().lineNumberFont;
}

void VLBlameLineNumberView::paintRows(QPainter& painter, qsizetype firstLine, qsizetype lastLine, int top)
{
    painter.setPen(textColor());
    const int height = lineHeight();
    for (qsizetype line = firstLine; line <= lastLine; ++line) {
        const QRect row(0, top + int(line - firstLine) * height, width() - HorizontalInset, height);
        painter.drawText(row, Qt::AlignRight | Qt::AlignVCenter, QString::number(line + 1));
    }
    paintGroupRules(painter, firstLine, lastLine, top);
}
