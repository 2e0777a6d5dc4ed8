/*
 * Gives a new badge the general gray look, which callers may then overwrite; selectedBorderColor
 * stays an invalid colour, which VLBadgeView draws as no border.
 */
#include "VLBadgeItem.h"

#include "VLGeneralViewStyles.h"
#include "VLViewStyles.h"

VLBadgeItem::VLBadgeItem(QString title)
    : textColor(VLViewStyles::general().textColor)
    , selectedTextColor(VLViewStyles::general().selectedContentBackgroundColor)
    , backgroundColor(VLViewStyles::general().grayBadgeBackgroundColor)
    , selectedBackgroundColor(VLViewStyles::general().selectedBadgeBackgroundColor)
    , borderColor(VLViewStyles::general().grayBadgeBorderColor)
    , m_title(std::move(title))
{
}
