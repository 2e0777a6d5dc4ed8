#include "VLPullRequestsViewStyles.h"

#include "VLColorAdditions.h"
#include "VLGeneralViewStyles.h"
#include "VLViewStyles.h"

void VLPullRequestsViewStyles::loadViewStyles()
{
    const VLGeneralViewStyles& general = VLViewStyles::general();
    conversationViewStatusOpenBadgeBackgroundColor = general.greenBadgeBackgroundColor;
    conversationViewStatusBadgeFontColor = Qt::white;
    conversationViewBackgroundColor = general.backgroundColor;
    conversationViewEventBackgroundColor = general.alternateRowBackgroundColor;
    // The light grey of the light appearance would hide light text in the dark one.
    conversationViewSelectionColor = VLNamedColor(QStringLiteral("repository_pullrequests_conversation_selection_color"),
                                                  VLAppearanceColor("eeeeee", "3a3d41"));
}
