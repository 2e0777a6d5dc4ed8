#pragma once

#include <QRectF>

class QPainter;

// The application's row selection: the rectangle inset by 10 points left and right, with
// corners of radius 6, in the selection colour of the current palette.
class VLRoundSelectionDrawer {
public:
    static void drawSelectionInRect(QPainter& painter, const QRectF& rect);
};
