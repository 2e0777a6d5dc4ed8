#pragma once

#include "VLAbstractViewStyles.h"

#include <QColor>
#include <QFont>
#include <QSize>

// Styles of the placeholder views and of the service grid shown in them.
class VLEmptyViewStyles : public VLAbstractViewStyles {
public:
    void loadViewStyles() override;

    QFont titleFont;
    QColor titleColor;
    QFont descriptionFont;
    QColor descriptionColor;
    QSize serviceItemsGridSize; // columns × rows
    QSize serviceItemsItemSize;
    double serviceItemsInteritemSpacing = 0;
    double serviceItemBorderWidth = 0;
    double serviceItemBorderRadius = 0;
    QFont serviceItemTitleFont;
    QColor serviceItemTitleColor;
    QColor serviceItemBackgroundColor;
    QColor serviceItemAlternateBackgroundColor;
    QColor serviceItemBorderColor;
    QColor serviceItemAlternateBorderColor;
};
