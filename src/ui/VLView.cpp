/*
 * Switches on the inherited background drawing as soon as the view is constructed.
 */
#include "VLView.h"

VLView::VLView(QWidget* parent)
    : KDView(parent)
{
    setDrawsBackground(true);
}
