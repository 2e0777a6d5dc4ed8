#include "VLRoundSelectionDrawer.h"

#include <QApplication>
#include <QPainter>
#include <QPainterPath>
#include <QPalette>

void VLRoundSelectionDrawer::drawSelectionInRect(QPainter& painter, const QRectF& rect)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    path.addRoundedRect(rect.adjusted(10, 0, -10, 0), 6, 6);
    painter.fillPath(path, QApplication::palette().color(QPalette::Active, QPalette::Highlight));
    painter.restore();
}
