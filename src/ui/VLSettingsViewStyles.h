/*
 * Plain public values that stay at 0 and at default colours and fonts until loadViewStyles()
 * assigns them.
 */
#pragma once

#include "VLAbstractViewStyles.h"

#include <QColor>
#include <QFont>

// Styles of the settings tables.
class VLSettingsViewStyles : public VLAbstractViewStyles {
public:
    void loadViewStyles() override;

    double contentMaxWidth = 0;
    double actionButtonsAnimationDuration = 0; // seconds
    // Upper limit of the label column in VLSettingsTableView, unless a row's minimum label width
    // is larger.
    double labelWidth = 0;
    double labelRightPadding = 0;
    QColor labelTextColor;
    QFont labelTextFont;
    QColor valueTextColor;
    QFont valueTextFont;
    QColor ignorePatternTextColor;
    QFont ignorePatternTextFont;
    QColor groupRowBackgroundColor;
    QColor rowBackgroundColor;
    QColor groupCellDefaultTextColor;
    QFont groupCellDefaultTextFont;
};
