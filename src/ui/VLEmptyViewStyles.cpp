/*
 * Fills the placeholder styles by copying fonts and text colours from the general styles and
 * taking the tile backgrounds from the application palette; the sizes are fixed here.
 */
#include "VLEmptyViewStyles.h"

#include "VLGeneralViewStyles.h"
#include "VLViewStyles.h"

#include <QApplication>
#include <QPalette>

void VLEmptyViewStyles::loadViewStyles()
{
    const VLGeneralViewStyles& general = VLViewStyles::general();
    const QPalette palette = QApplication::palette();
    titleFont = general.defaultFont;
    // The title font is a copy, so enlarging it leaves the shared default font as it was.
    titleFont.setPointSizeF(18);
    titleColor = general.tertiaryTextColor;
    descriptionFont = general.defaultFont;
    descriptionColor = general.secondaryTextColor;
    serviceItemsGridSize = QSize(5, 2);
    serviceItemsItemSize = QSize(138, 138);
    serviceItemsInteritemSpacing = 2.0;
    serviceItemBorderWidth = 1.0;
    serviceItemBorderRadius = 4.0;
    serviceItemTitleFont = general.defaultSmallFont;
    serviceItemTitleColor = general.secondaryTextColor;
    // The Active group keeps this colour the same whichever window has the focus.
    serviceItemBackgroundColor = palette.color(QPalette::Active, QPalette::Base);
    serviceItemAlternateBackgroundColor = palette.color(QPalette::Active, QPalette::AlternateBase);
    serviceItemBorderColor = general.borderColor;
    serviceItemAlternateBorderColor = general.borderColor;
}
