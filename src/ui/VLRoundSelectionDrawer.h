#pragma once

#include <QPixmap>
#include <QRectF>

class QIcon;
class QPainter;

// The application's row selection: the rectangle inset by 10 points left and right, with
// corners of radius 6, in the selection colour of the current palette.
class VLRoundSelectionDrawer {
public:
    static void drawSelectionInRect(QPainter& painter, const QRectF& rect);
    // A row's icon over that selection, in the selected text's colour: Qt's own selected mode
    // blends the picture into the highlight, where it all but vanishes.
    static void drawIconOnSelection(QPainter& painter, const QIcon& icon, const QRect& rect);
    // The icon's picture of that size in the selected text's colour.
    static QPixmap pixmapOnSelection(const QIcon& icon, const QSize& size, qreal devicePixelRatio);
};
