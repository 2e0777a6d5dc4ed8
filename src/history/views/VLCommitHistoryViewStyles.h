#pragma once

#include "VLAbstractViewStyles.h"

#include <QColor>
#include <QFont>
#include <QList>

// The colours, fonts and measures of the history list, for the current appearance.
class VLCommitHistoryViewStyles : public VLAbstractViewStyles {
public:
    void loadViewStyles() override;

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
