/*
 * Stores the look of one segment as properties and draws it from them in paintEvent(). Each setter
 * schedules a repaint with QWidget::update(), which merges several requests into one paint, so the
 * properties can be set in any order. The lines are drawn first and the node over them, so an
 * opaque fill hides the place where they meet.
 */
#include "VLTimelineGraphView.h"

#include <QPainter>

VLTimelineGraphView::VLTimelineGraphView(QWidget* parent)
    : QWidget(parent)
{
}

void VLTimelineGraphView::setLineWidth(double width)
{
    m_lineWidth = width;
    update();
}

void VLTimelineGraphView::setLineColor(const QColor& color)
{
    m_lineColor = color;
    update();
}

void VLTimelineGraphView::setDrawsUpperLine(bool draws)
{
    m_drawsUpperLine = draws;
    update();
}

void VLTimelineGraphView::setDrawsLowerLine(bool draws)
{
    m_drawsLowerLine = draws;
    update();
}

void VLTimelineGraphView::setDrawsNode(bool draws)
{
    m_drawsNode = draws;
    update();
}

void VLTimelineGraphView::setNodeDiameter(double diameter)
{
    m_nodeDiameter = diameter;
    update();
}

void VLTimelineGraphView::setNodeBorderWidth(double width)
{
    m_nodeBorderWidth = width;
    update();
}

void VLTimelineGraphView::setNodeBorderColor(const QColor& color)
{
    m_nodeBorderColor = color;
    update();
}

void VLTimelineGraphView::setNodeFillColor(const QColor& color)
{
    m_nodeFillColor = color;
    update();
}

void VLTimelineGraphView::setNodeText(const QString& text)
{
    m_nodeText = text;
    update();
}

QRectF VLTimelineGraphView::nodeRect() const
{
    // Taken through QRectF, since QRect::center() gives whole pixels: a view 21 wide has its
    // centre at 10.5 here, not at 10. With a diameter of 10 the node then starts at 5.5.
    const QPointF centre = QRectF(rect()).center();
    return {centre.x() - m_nodeDiameter / 2, centre.y() - m_nodeDiameter / 2, m_nodeDiameter, m_nodeDiameter};
}

void VLTimelineGraphView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF bounds = rect();
    const double x = bounds.center().x();
    const double y = bounds.center().y();
    painter.setPen(QPen(m_lineColor, m_lineWidth, Qt::SolidLine, Qt::FlatCap));
    if (m_drawsUpperLine)
        painter.drawLine(QPointF(x, bounds.top()), QPointF(x, y));
    // Goes one unit past the lower edge, where the widget clips it, so that the line reaches the
    // edge without a gap.
    if (m_drawsLowerLine)
        painter.drawLine(QPointF(x, y), QPointF(x, bounds.bottom() + 1));
    if (!m_drawsNode)
        return;
    // The border lies inside the diameter, so that nodes of any border width have the same size.
    const double inset = m_nodeBorderWidth / 2;
    // A pen is centred on the outline it draws. With a diameter of 10 and a border of 2 the
    // ellipse is 8 across, and the outer half of the border brings it back to 10.
    const QRectF node = nodeRect().adjusted(inset, inset, -inset, -inset);
    // A QPen of width 0 still draws a line one pixel wide, so a node without a border needs
    // Qt::NoPen.
    painter.setPen(m_nodeBorderWidth > 0 ? QPen(m_nodeBorderColor, m_nodeBorderWidth) : QPen(Qt::NoPen));
    painter.setBrush(m_nodeFillColor);
    painter.drawEllipse(node);
    if (!m_nodeText.isEmpty()) {
        // The text colour comes from the widget's palette, not from a property of this class; the
        // text is centred in the full node, border included.
        painter.setPen(palette().color(QPalette::WindowText));
        painter.drawText(nodeRect(), Qt::AlignCenter, m_nodeText);
    }
}
