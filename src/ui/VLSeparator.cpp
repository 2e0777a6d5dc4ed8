/*
 * Fixes the widget's thickness at 1 and lets it stretch along its length. Painting fills the whole
 * widget, so it needs no frame style.
 */
#include "VLSeparator.h"

#include "VLGeneralViewStyles.h"
#include "VLViewStyles.h"

#include <QPainter>

VLSeparator::VLSeparator(Qt::Orientation orientation, QWidget* parent)
    : QFrame(parent)
{
    if (orientation == Qt::Horizontal) {
        setFixedHeight(1);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    } else {
        setFixedWidth(1);
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    }
}

void VLSeparator::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // Read at each paint, so a changed separator colour shows at the next repaint.
    painter.fillRect(rect(), VLViewStyles::general().separatorColor);
}
