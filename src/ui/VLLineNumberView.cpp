/*
 * Draws line numbers in a gutter, taking the count, position and height of the lines from a
 * delegate. Rectangles are worked out on demand and cached by index, for painting and for
 * lineHeights() alike. The cache cannot notice changes in the delegate's lines, so update() must
 * be called after them.
 */
#include "VLLineNumberView.h"

#include <QFontMetricsF>
#include <QPaintEvent>
#include <QPainter>
#include <cmath>

VLLineNumberView::VLLineNumberView(QWidget* parent)
    : QWidget(parent)
{
    m_lineNumberTextAttributes.setFont(font());
    m_lineNumberTextAttributes.setForeground(palette().color(QPalette::PlaceholderText));
}

void VLLineNumberView::setDelegate(VLLineNumberViewDelegate* delegate)
{
    m_delegate = delegate;
    update();
}

void VLLineNumberView::setEdgeInsets(const QMargins& insets)
{
    m_edgeInsets = insets;
    update();
}

void VLLineNumberView::setLineNumberTextAttributes(const QTextCharFormat& attributes)
{
    m_lineNumberTextAttributes = attributes;
    update();
}

int VLLineNumberView::numberOfLines() const
{
    // No delegate or a negative count means no lines.
    return m_delegate ? std::max(0, m_delegate->numberOfLinesInLineNumberView(*this)) : 0;
}

QRectF VLLineNumberView::drawingRectForLineAtIndex(int index) const
{
    // Without a delegate the count is 0, so every index returns here and m_delegate is not null
    // below.
    if (index < 0 || index >= numberOfLines())
        return {};
    if (const auto cached = m_drawingRects.constFind(index); cached != m_drawingRects.cend())
        return *cached;
    const QRectF line = m_delegate->rectForLineAtIndex(*this, index);
    // Only the line's vertical place is taken from the delegate. In a gutter 40 wide with a right
    // inset of 5, a line at y 30 and 15 high gives (0, 30, 35, 15).
    const QRectF rect(0, line.y(), std::max(0, width() - m_edgeInsets.right()), line.height());
    m_drawingRects.insert(index, rect);
    return rect;
}

QList<double> VLLineNumberView::lineHeights() const
{
    QList<double> heights;
    const int count = numberOfLines();
    heights.reserve(count);
    for (int index = 0; index < count; ++index)
        heights << drawingRectForLineAtIndex(index).height();
    return heights;
}

QSize VLLineNumberView::sizeHint() const
{
    // Gutters of short texts share one width, so that they line up.
    const int count = std::max(numberOfLines(), 100);
    const QFontMetricsF metrics(m_lineNumberTextAttributes.font());
    // For 7 lines the width of "100" is measured, for 12345 that of "12345"; rounding up keeps the
    // last digit from being cut.
    const int digits = int(std::ceil(metrics.horizontalAdvance(QString::number(count))));
    const int height = m_delegate ? int(std::floor(m_delegate->heightForLineNumberView(*this))) : 0;
    return {digits + m_edgeInsets.left() + m_edgeInsets.right(), height};
}

void VLLineNumberView::update()
{
    // QWidget::update() is not virtual, so a call through a QWidget pointer repaints without
    // clearing this cache.
    m_drawingRects.clear();
    updateGeometry();
    QWidget::update();
}

void VLLineNumberView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The rectangles take the gutter's width.
    m_drawingRects.clear();
}

void VLLineNumberView::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    painter.setFont(m_lineNumberTextAttributes.font());
    painter.setPen(m_lineNumberTextAttributes.foreground().color());
    const QRectF dirty = event->rect();
    const int count = numberOfLines();
    for (int index = 0; index < count; ++index) {
        const QRectF rect = drawingRectForLineAtIndex(index);
        if (rect.bottom() < dirty.top() || rect.top() > dirty.bottom())
            continue;
        // Indexes start at 0, the numbers shown at 1. Right alignment leaves the left inset,
        // counted in sizeHint(), as blank space before the digits.
        painter.drawText(rect, Qt::AlignRight | Qt::AlignTop, QString::number(index + 1));
    }
}
