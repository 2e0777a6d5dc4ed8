/*
 * Registers one action for both a double click and Return.
 */
#include "VLKeyboardActionOutlineView.h"

void VLKeyboardActionOutlineView::setDoubleAction(const Action& action)
{
    KDOutlineView::setDoubleAction(action);
    setReturnAction(action);
}
