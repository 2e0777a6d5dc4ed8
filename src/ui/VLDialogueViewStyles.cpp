#include "VLDialogueViewStyles.h"

#include "VLGeneralViewStyles.h"
#include "VLViewStyles.h"

void VLDialogueViewStyles::loadViewStyles()
{
    const VLGeneralViewStyles& general = VLViewStyles::general();
    gitErrorTextAttributes = QTextCharFormat();
    gitErrorTextAttributes.setFont(general.fixedPitchSmallFont());
    gitErrorTextAttributes.setForeground(general.secondaryTextColor);
    gitErrorTextBorderColor = general.borderColor;
}
