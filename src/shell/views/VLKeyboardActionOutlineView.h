#pragma once

#include "KDOutlineView.h"

// An outline view in which Return (with any modifiers) does what a double click does.
class VLKeyboardActionOutlineView : public KDOutlineView {
    Q_OBJECT
public:
    using KDOutlineView::KDOutlineView;

    // Runs on a double click on an item and on Return with the current item.
    void setDoubleAction(const Action& action);
};
