/*
 * Sets up a frameless scroll area that resizes its widget with itself.
 */
#include "VLFullSizeContentScrollView.h"

VLFullSizeContentScrollView::VLFullSizeContentScrollView(QWidget* parent)
    : QScrollArea(parent)
{
    setFrameShape(QFrame::NoFrame);
    setWidgetResizable(true);
}
