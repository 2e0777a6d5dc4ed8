#pragma once

#include "VLSidebarBadgeItem.h"

#include <QList>
#include <QSize>

class QFont;
class QPainter;
class QPalette;
class QRect;

// Draws a badge: a filled rounded shape whose segments' texts, images and dividers are cut out
// of it, so that the row's background shows through them (drawn in an offscreen image, then
// composed). Drawn by the row delegate; no widget per row.
class VLSidebarBadgeView {
public:
    // (0, 0) without items.
    static QSize intrinsicContentSize(const QList<VLSidebarBadgeItem>& items, const QFont& font);
    // Right-aligned in the rectangle, centred vertically; answers the width taken.
    static int draw(QPainter& painter, const QRect& rect, const QList<VLSidebarBadgeItem>& items,
                    const QFont& font, const QPalette& palette, bool highlighted);
};
