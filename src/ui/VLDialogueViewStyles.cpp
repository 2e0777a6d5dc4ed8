#include "VLDialogueViewStyles.h"

#include "VLGeneralViewStyles.h"
#include "VLViewStyles.h"

void VLDialogueViewStyles::loadViewStyles()
{
    const VLGeneralViewStyles& general = VLViewStyles::general();
    gitErrorTextAttributes = QTextCharFormat();
    gitErrorTextAttributes.setFont(general.fixedPitchSmallFont());
    // Git's own words are what the user reads to act on: in the text colour, not the faint grey of
    // secondary text, which a small fixed-pitch font made hard to read.
    gitErrorTextAttributes.setForeground(general.textColor);
    gitErrorTextBorderColor = general.borderColor;
}
