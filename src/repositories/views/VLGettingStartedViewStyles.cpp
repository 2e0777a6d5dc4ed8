/*
 * Derives the step list's font and colours from the general view styles and loads the four step
 * images by name.
 */
#include "VLGettingStartedViewStyles.h"

#include "VLGeneralViewStyles.h"
#include "VLImages.h"
#include "VLViewStyles.h"

void VLGettingStartedViewStyles::loadViewStyles()
{
    const VLGeneralViewStyles& general = VLViewStyles::general();
    sidebarFont = general.defaultFont;
    // Scales with the general font instead of fixing a size: 13 points become 14, and 26 would
    // become 28.
    sidebarFont.setPointSizeF(general.defaultFont.pointSizeF() * 14.0 / 13.0);
    sidebarTextColor = general.textColor;
    sidebarBackgroundColor = general.contentBackgroundColor;
    sidebarGridColor = general.gridColor;
    sidebarGridWidth = 1.0;
    gitConfigImage = VLImages::imageNamed(QStringLiteral("getting_started_git_config"));
    serviceAccountsImage = VLImages::imageNamed(QStringLiteral("getting_started_service_accounts"));
    addRepoImage = VLImages::imageNamed(QStringLiteral("getting_started_add_repo"));
    readyToGoImage = VLImages::imageNamed(QStringLiteral("getting_started_ready_to_go"));
}
