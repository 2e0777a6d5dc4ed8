#pragma once

#include <QString>

class VLScrubberTouchBarItem;

// Gives a scrubber its items and hears which one a person chose.
class VLScrubberTouchBarItemDelegate {
public:
    virtual ~VLScrubberTouchBarItemDelegate() = default;
    virtual int numberOfItemsForScrubber(VLScrubberTouchBarItem& scrubber) = 0;
    virtual QString scrubberTitleForItemAtIndex(VLScrubberTouchBarItem& scrubber, int index) = 0;
    virtual void scrubberDidSelectItemAtIndex(VLScrubberTouchBarItem& scrubber, int index) = 0;
};
