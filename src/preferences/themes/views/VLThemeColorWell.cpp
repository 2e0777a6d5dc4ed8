/*
 * A tool button that paints its colour as a swatch over a checkerboard, so that a translucent
 * colour lets the squares show through. setColor stores the colour and schedules the repaint.
 */
#include "VLThemeColorWell.h"

#include <QPainter>

VLThemeColorWell::VLThemeColorWell(QWidget* parent)
    : QToolButton(parent)
{
    setAutoRaise(false);
}

void VLThemeColorWell::setColor(const QColor& color)
{
    m_color = color;
    update();
}

void VLThemeColorWell::paintEvent(QPaintEvent* event)
{
    QToolButton::paintEvent(event);
    QPainter painter(this);
    // The inset of 4 leaves the button's own frame visible.
    const QRect swatch = rect().adjusted(4, 4, -4, -4);
    const int square = 5;
    // Column plus row number picks the shade: 0 and 0 give white, 1 and 0 light grey. Squares
    // reaching past the swatch are trimmed to it.
    for (int y = swatch.top(); y < swatch.bottom(); y += square)
        for (int x = swatch.left(); x < swatch.right(); x += square)
            painter.fillRect(QRect(x, y, square, square).intersected(swatch),
                             ((x - swatch.left()) / square + (y - swatch.top()) / square) % 2 ? Qt::lightGray
                                                                                              : Qt::white);
    // Without a theme there is no colour: the bare checkerboard, not black.
    if (m_color.isValid())
        painter.fillRect(swatch, m_color);
    painter.setPen(palette().color(QPalette::Mid));
    // A one-pixel outline reaches one pixel beyond the rectangle's size, hence the -1.
    painter.drawRect(swatch.adjusted(0, 0, -1, -1));
}
