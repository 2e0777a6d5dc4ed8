#pragma once

#include "VLAbstractViewStyles.h"

#include <QColor>
#include <QFont>
#include <QList>

class VLBadgeItem;
class VLGitCommitRefDecorator;

// The colours, fonts and measures of the history list, for the current appearance.
class VLCommitHistoryViewStyles : public VLAbstractViewStyles {
public:
    void loadViewStyles() override;

    // The colour of a ref's badge: HEAD, a branch, a tag, a remote branch, or any other ref.
    QColor badgeColorForRef(const VLGitCommitRefDecorator& ref) const;
    // A badge of the ref in its colour, with a faint ground of it under the text, as the list draws it.
    void colorBadgeItemForRef(VLBadgeItem& item, const VLGitCommitRefDecorator& ref) const;
    // The ground of a badge of that colour.
    static QColor badgeBackgroundColor(const QColor& badgeColor);

    // One colour per lane, chosen by the lane's ID.
    QList<QColor> lineColors;
    QColor commitBubbleBorderColor;
    QColor commitBubbleBackgroundColor;
    QColor branchBadgeColor;
    QColor headBadgeColor;
    QColor tagBadgeColor;
    QColor remoteBranchBadgeColor;
    QColor otherBadgeColor;
    QFont subjectFont;
    QFont detailFont;
    QFont hashFont;
    QColor textColor;
    QColor secondaryTextColor;
    QColor separatorColor;
    QFont groupRowFont;
    QColor groupRowFontColor;
    int rowHeight = 24;       // a small commit row: one line
    int mediumRowHeight = 46; // a medium commit row: subject, then author, date and hash
    int groupRowHeight = 24;
    int columnWidth = 14; // of one lane
};
