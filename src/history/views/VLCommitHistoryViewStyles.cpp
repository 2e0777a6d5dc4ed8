/*
 * Derives the history list's colours, fonts and row heights from the general styles and the
 * current light or dark appearance, and picks badge colours for refs from them. loadViewStyles
 * fills the fields that the badge methods read, so it has to run before a badge is coloured; until
 * then those colours are invalid QColors. Loading again replaces the values.
 */
#include "VLCommitHistoryViewStyles.h"

#include "VLBadgeItem.h"
#include "VLColorAdditions.h"
#include "VLGitCommitRefDecorator.h"
#include "VLGeneralViewStyles.h"
#include "VLViewStyles.h"

#include <QFontMetrics>

void VLCommitHistoryViewStyles::loadViewStyles()
{
    const VLGeneralViewStyles& general = VLViewStyles::general();
    const bool dark = VLViewStyles::isDarkAppearance();
    // Emptied first, since the loop appends: a second load would otherwise leave sixteen colours
    // instead of eight.
    lineColors.clear();
    for (const char* hex : {"2f80ed", "eb5757", "27ae60", "f2994a", "9b51e0", "00a3a3", "d4a017", "e0559b"})
        lineColors.append(dark ? VLColorWithHexString(hex).lighter(120) : VLColorWithHexString(hex));
    commitBubbleBorderColor = general.textColor;
    commitBubbleBackgroundColor = general.contentBackgroundColor;
    branchBadgeColor = VLColorWithHexString("27ae60");
    headBadgeColor = VLColorWithHexString("2f80ed");
    tagBadgeColor = VLColorWithHexString("d4a017");
    remoteBranchBadgeColor = VLColorWithHexString("9b51e0");
    otherBadgeColor = general.secondaryTextColor;
    subjectFont = general.defaultFont;
    detailFont = general.defaultSmallFont;
    hashFont = general.fixedPitchSmallFont();
    textColor = general.textColor;
    secondaryTextColor = general.secondaryTextColor;
    separatorColor = general.separatorColor;
    groupRowFont = general.defaultSmallFont;
    groupRowFont.setBold(true);
    groupRowFontColor = general.secondaryTextColor;
    // The floor of 24 holds for small fonts: a height of 15 gives 15 + 8 = 23, so 24 wins, while a
    // height of 20 gives 28.
    rowHeight = std::max(24, QFontMetrics(subjectFont).height() + 8);
    mediumRowHeight =
        std::max(46, QFontMetrics(subjectFont).height() + QFontMetrics(detailFont).height() + 12);
    groupRowHeight = std::max(24, QFontMetrics(groupRowFont).height() + 8);
    columnWidth = 14;
}

QColor VLCommitHistoryViewStyles::badgeColorForRef(const VLGitCommitRefDecorator& ref) const
{
    // Tested before the type, so a ref that is HEAD gets the HEAD colour even when it is a branch.
    if (ref.isHEAD())
        return headBadgeColor;
    switch (ref.refType()) {
    case VLGitCommitRefDecorator::RefType::Branch:
        return branchBadgeColor;
    case VLGitCommitRefDecorator::RefType::Tag:
        return tagBadgeColor;
    case VLGitCommitRefDecorator::RefType::RemoteBranch:
        return remoteBranchBadgeColor;
    case VLGitCommitRefDecorator::RefType::Stash:
    case VLGitCommitRefDecorator::RefType::Other:
        break;
    }
    return otherBadgeColor;
}

void VLCommitHistoryViewStyles::colorBadgeItemForRef(VLBadgeItem& item, const VLGitCommitRefDecorator& ref) const
{
    const QColor color = badgeColorForRef(ref);
    item.borderColor = color;
    item.backgroundColor = badgeBackgroundColor(color);
    item.textColor = textColor;
}

QColor VLCommitHistoryViewStyles::badgeBackgroundColor(const QColor& badgeColor)
{
    QColor ground = badgeColor;
    // Only this copy turns translucent; the border keeps the full colour.
    ground.setAlphaF(0.18);
    return ground;
}
