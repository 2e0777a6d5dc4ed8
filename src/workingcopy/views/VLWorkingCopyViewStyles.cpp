/*
 * Chooses the conflict row's colour for the dark or light appearance at the time of the call and
 * loads three icons by name.
 */
#include "VLWorkingCopyViewStyles.h"

#include "VLImages.h"
#include "VLViewStyles.h"

void VLWorkingCopyViewStyles::loadViewStyles()
{
    // The fourth number is opacity out of 255: 60 when dark, 120 when light.
    unmergedItemRowBackgroundColor =
        VLViewStyles::isDarkAppearance() ? QColor(248, 81, 73, 60) : QColor(253, 184, 192, 120);
    branchIcon = VLImages::imageNamed(QStringLiteral("branch_icon"));
    mergeIcon = VLImages::imageNamed(QStringLiteral("empty_view_icon_working_copy_merge"));
    rebaseIcon = VLImages::imageNamed(QStringLiteral("empty_view_icon_working_copy_rebase"));
}
