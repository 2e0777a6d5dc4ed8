/*
 * Paints a row of five square blocks whose colours come from a histogram of added and deleted line
 * counts. The setters drop the cached histogram and ask for a repaint, and the first colour lookup
 * after that builds it again from both counts.
 */
#include "VLDiffHistogramView.h"

#include <QPaintEvent>
#include <QPainter>

namespace {

constexpr qreal spacing = 1;
constexpr qreal blockSize = 8;
constexpr qreal edgeInset = 1;

} // namespace

VLDiffHistogramView::VLDiffHistogramView(QWidget* parent)
    : QWidget(parent)
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void VLDiffHistogramView::setLinesAdded(quint64 linesAdded)
{
    m_linesAdded = linesAdded;
    m_diffHistogram.reset();
    update();
}

void VLDiffHistogramView::setLinesDeleted(quint64 linesDeleted)
{
    m_linesDeleted = linesDeleted;
    m_diffHistogram.reset();
    update();
}

const VLDiffHistogram& VLDiffHistogramView::diffHistogram()
{
    // Built on first use, so setting both counts before a paint computes the histogram once.
    if (!m_diffHistogram)
        m_diffHistogram.emplace(m_linesAdded, m_linesDeleted);
    return *m_diffHistogram;
}

QRectF VLDiffHistogramView::drawingRectForBlockAtIndex(int index) const
{
    // Steps of 9 from the inset: block 4 covers x 37 to 45, which leaves the last gap and the
    // inset within the width of 47.
    return QRectF(edgeInset + index * (blockSize + spacing), edgeInset, blockSize, blockSize);
}

QColor VLDiffHistogramView::colorForBlockAtIndex(int index)
{
    // A stat of 1 is green and 2 is red; everything else falls to grey.
    switch (diffHistogram().stats().value(index)) {
    case 1:
        return QColor(0x28, 0xa7, 0x45);
    case 2:
        return QColor(0xd7, 0x3a, 0x49);
    default:
        return QColor(0x8e, 0x8e, 0x93);
    }
}

QSize VLDiffHistogramView::defaultSize()
{
    return QSize(int(5 * (blockSize + spacing) + 2 * edgeInset), int(blockSize + 2 * edgeInset));
}

void VLDiffHistogramView::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    for (int index = 0; index < 5; ++index) {
        const QRectF rect = drawingRectForBlockAtIndex(index);
        if (rect.intersects(event->rect()))
            painter.fillRect(rect, colorForBlockAtIndex(index));
    }
}
