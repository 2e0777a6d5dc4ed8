/*
 * Fills in the settings tables' styles: shared fonts and colours come from the general styles,
 * sizes are fixed here.
 */
#include "VLSettingsViewStyles.h"

#include "VLGeneralViewStyles.h"
#include "VLViewStyles.h"

void VLSettingsViewStyles::loadViewStyles()
{
    const VLGeneralViewStyles& general = VLViewStyles::general();
    contentMaxWidth = 800;
    actionButtonsAnimationDuration = 0.2;
    labelWidth = 240;
    labelRightPadding = 20;
    labelTextColor = general.secondaryTextColor;
    labelTextFont = general.defaultFont;
    valueTextColor = general.textColor;
    valueTextFont = general.defaultFont;
    ignorePatternTextColor = general.secondaryTextColor;
    ignorePatternTextFont = general.fixedPitchFont();
    groupRowBackgroundColor = Qt::transparent;
    rowBackgroundColor = Qt::transparent;
    groupCellDefaultTextColor = general.textColor;
    groupCellDefaultTextFont = general.defaultFont;
    // The font is a copy by value, so the 13 point size applies to group headings and leaves the
    // general font alone.
    groupCellDefaultTextFont.setPointSizeF(13);
}
