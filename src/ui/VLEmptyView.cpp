/*
 * Takes the content background colour once, at construction; a later change needs
 * setBackgroundColor.
 */
#include "VLEmptyView.h"

#include "VLGeneralViewStyles.h"
#include "VLViewStyles.h"

VLEmptyView::VLEmptyView(QWidget* parent)
    : VLColoredBackgroundView(parent)
{
    setBackgroundColor(VLViewStyles::general().contentBackgroundColor);
}
