/*
 * Loads one background colour per file status, plus the font and text colour of the badges, and
 * maps a status to its colour. The map reads the loaded fields, so before loadViewStyles has run
 * it returns invalid colours.
 */
#include "VLFileStatusViewStyles.h"

#include "VLColorAdditions.h"
#include "VLGeneralViewStyles.h"
#include "VLViewStyles.h"

void VLFileStatusViewStyles::loadViewStyles()
{
    // Bold is set on a copy, so the shared small font keeps its weight.
    font = VLViewStyles::general().defaultSmallFont;
    font.setBold(true);
    textColor = Qt::white;
    untrackedBackgroundColor = VLAppearanceColor("a4a4a7", "77777b");
    ignoredBackgroundColor = VLAppearanceColor("c7c7cc", "545458");
    addedBackgroundColor = VLAppearanceColor("71ca56", "4f9e3a");
    copiedBackgroundColor = VLAppearanceColor("47bbf2", "2e8ab5");
    modifiedBackgroundColor = VLAppearanceColor("f4cc50", "c49f2c");
    renamedBackgroundColor = VLAppearanceColor("5856d6", "6e6ce0");
    changedBackgroundColor = VLAppearanceColor("f29747", "c47430");
    deletedBackgroundColor = VLAppearanceColor("fd5d5d", "d04646");
    unmergedBackgroundColor = VLAppearanceColor("e355f2", "b33fc0");
    dirtySubmoduleBackgroundColor = VLAppearanceColor("5ac8fa", "3a9ccc");
}

QColor VLFileStatusViewStyles::colorForFileStatus(VLGitFileStatus status) const
{
    // There is no default case, so a compiler that checks enum switches can point out a status
    // added without a colour here.
    switch (status) {
    case VLGitFileStatus::Untracked:
        return untrackedBackgroundColor;
    case VLGitFileStatus::Ignored:
        return ignoredBackgroundColor;
    case VLGitFileStatus::Added:
        return addedBackgroundColor;
    case VLGitFileStatus::Copied:
        return copiedBackgroundColor;
    case VLGitFileStatus::Modified:
        return modifiedBackgroundColor;
    case VLGitFileStatus::Renamed:
        return renamedBackgroundColor;
    case VLGitFileStatus::TypeChanged:
        return changedBackgroundColor;
    case VLGitFileStatus::Deleted:
        return deletedBackgroundColor;
    case VLGitFileStatus::Unmerged:
        return unmergedBackgroundColor;
    case VLGitFileStatus::DirtySubmodule:
        return dirtySubmoduleBackgroundColor;
    // These two leave the switch and return an invalid colour; callers must test isValid before
    // painting with it.
    case VLGitFileStatus::None:
    case VLGitFileStatus::Unchanged:
        break;
    }
    return {};
}
