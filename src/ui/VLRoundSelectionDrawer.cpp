/*
 * Paints the rounded row selection and recolours icons to go on top of it. Both colours are read
 * from the application palette's active group at each call, so they stay the same in an inactive
 * window.
 */
#include "VLRoundSelectionDrawer.h"

#include <QApplication>
#include <QIcon>
#include <QPainter>
#include <QPainterPath>
#include <QPalette>

void VLRoundSelectionDrawer::drawSelectionInRect(QPainter& painter, const QRectF& rect)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    // A row 200 wide gets a shape 180 wide, starting 10 in from its left edge.
    path.addRoundedRect(rect.adjusted(10, 0, -10, 0), 6, 6);
    painter.fillPath(path, QApplication::palette().color(QPalette::Active, QPalette::Highlight));
    painter.restore();
}

void VLRoundSelectionDrawer::drawIconOnSelection(QPainter& painter, const QIcon& icon, const QRect& rect)
{
    const qreal ratio = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
    const QPixmap picture = pixmapOnSelection(icon, rect.size(), ratio);
    const QSize shown = picture.deviceIndependentSize().toSize();
    // The picture may be smaller than the rectangle, so it is centred: 16x16 in 24x24 at the
    // origin has centres 7 and 11 and lands at (4,4).
    painter.drawPixmap(QRect(QPoint(), shown).translated(rect.center() - QRect(QPoint(), shown).center()),
                       picture);
}

QPixmap VLRoundSelectionDrawer::pixmapOnSelection(const QIcon& icon, const QSize& size, qreal devicePixelRatio)
{
    QPixmap picture = icon.pixmap(size, devicePixelRatio);
    QPainter tint(&picture);
    // SourceIn keeps the icon's alpha and replaces its colour, so the fill tints the shape and
    // leaves transparent parts clear.
    tint.setCompositionMode(QPainter::CompositionMode_SourceIn);
    tint.fillRect(picture.rect(), QApplication::palette().color(QPalette::Active, QPalette::HighlightedText));
    return picture;
}
