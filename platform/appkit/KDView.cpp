/*
 * Fills the widget's bounds in paintEvent when drawing is switched on and the colour is valid;
 * both setters schedule a repaint.
 */
#include "KDView.h"

#include <QPainter>

KDView::KDView(QWidget* parent)
    : QWidget(parent)
{
}

void KDView::setBackgroundColor(const QColor& color)
{
    m_backgroundColor = color;
    QWidget::update();
}

void KDView::setDrawsBackground(bool drawsBackground)
{
    m_drawsBackground = drawsBackground;
    QWidget::update();
}

void KDView::paintEvent(QPaintEvent*)
{
    if (!m_drawsBackground || !m_backgroundColor.isValid())
        return;
    QPainter painter(this);
    painter.fillRect(rect(), m_backgroundColor);
}
