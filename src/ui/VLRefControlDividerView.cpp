/*
 * Draws a small chevron centred in the widget. The insets only enlarge the size hint; painting
 * centres the icon in whatever size the layout gives, so unequal insets do not shift it.
 */
#include "VLRefControlDividerView.h"

#include <QPainter>
#include <QPainterPath>

VLRefControlDividerView::VLRefControlDividerView(QWidget* parent)
    : QWidget(parent)
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
}

void VLRefControlDividerView::setDividerIconInsets(const QMargins& insets)
{
    if (insets == m_dividerIconInsets)
        return;
    m_dividerIconInsets = insets;
    // The layout must learn of the new hint, and the repaint is asked for separately because the
    // widget's size may stay the same.
    updateGeometry();
    QWidget::update();
}

QSize VLRefControlDividerView::sizeHint() const
{
    return {m_dividerIconSize.width() + m_dividerIconInsets.left() + m_dividerIconInsets.right(),
            m_dividerIconSize.height() + m_dividerIconInsets.top() + m_dividerIconInsets.bottom()};
}

void VLRefControlDividerView::paintEvent(QPaintEvent*)
{
    const QSize free = size() - m_dividerIconSize;
    // Integer halves keep the icon on whole coordinates. In a widget of 8x20 a 4x8 icon starts at
    // (2,6), and the chevron runs from there to (6,10) and back to (2,14).
    const QRectF icon(QPointF(free.width() / 2, free.height() / 2), m_dividerIconSize);
    QPainterPath chevron(icon.topLeft());
    chevron.lineTo(icon.right(), icon.center().y());
    chevron.lineTo(icon.bottomLeft());
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Read as it is drawn, so that it follows a new palette.
    painter.setPen(QPen(palette().color(QPalette::PlaceholderText), 1));
    painter.drawPath(chevron);
}
