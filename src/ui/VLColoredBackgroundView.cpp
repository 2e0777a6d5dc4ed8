/*
 * Takes the palette's window colour at construction and turns background drawing on.
 */
#include "VLColoredBackgroundView.h"

#include <QPalette>

VLColoredBackgroundView::VLColoredBackgroundView(QWidget* parent)
    : KDView(parent)
{
    setBackgroundColor(palette().color(QPalette::Window));
    setDrawsBackground(true);
}
