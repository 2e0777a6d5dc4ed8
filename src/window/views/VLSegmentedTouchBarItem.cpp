/*
 * Joins an ordered list of touch bar items into one segmented control, where an item's position in
 * the list is its segment number. The constructor takes the items as children and settles labels
 * or images once; a click then passes from segment number to the sub-item it performs.
 */
#include "VLSegmentedTouchBarItem.h"

#include "Assert.h"

#include <algorithm>

VLSegmentedTouchBarItem::VLSegmentedTouchBarItem(const QString& identifier, const QList<VLTouchBarItem*>& items,
                                                 int selectionIndex, TrackingMode trackingMode, QObject* parent)
    : VLTouchBarItem(identifier, QString(), QIcon(), QString(), nullptr, parent)
    , m_subItems(items)
    , m_trackingMode(trackingMode)
{
    VL_ASSERT(selectionIndex >= 0 && selectionIndex < items.size(),
              "Error in 'VLSegmentedTouchBarItem': Selection Index is greater than the number of items.");
    const auto hasLabel = [](const VLTouchBarItem* item) { return !item->text().isEmpty(); };
    const auto hasImage = [](const VLTouchBarItem* item) { return !item->icon().isNull(); };
    m_showsLabels = std::all_of(items.begin(), items.end(), hasLabel);
    VL_ASSERT(m_showsLabels || std::all_of(items.begin(), items.end(), hasImage),
              "Error in 'VLSegmentedTouchBarItem': TouchBar Items must all have either images or labels.");
    // The range is tested again, so if a bad index gets past the assertion the selection stays -1.
    if (trackingMode != TrackingMode::Momentary && selectionIndex >= 0 && selectionIndex < items.size())
        m_selectedSegment = selectionIndex;
    for (VLTouchBarItem* item : items)
        item->setParent(this);
}

void VLSegmentedTouchBarItem::setSelectedSegment(int segment)
{
    // With three segments 0 to 2 are accepted; -1 is ignored, so a selection cannot be cleared
    // here.
    if (segment >= 0 && segment < m_subItems.size())
        m_selectedSegment = segment;
}

void VLSegmentedTouchBarItem::validate()
{
    for (VLTouchBarItem* item : m_subItems)
        item->validate();
}

void VLSegmentedTouchBarItem::segmentClicked(int segment)
{
    if (segment < 0 || segment >= m_subItems.size())
        return;
    // The selection moves first, so the sub-item's handler already reads the new segment.
    if (m_trackingMode != TrackingMode::Momentary)
        m_selectedSegment = segment;
    // A disabled sub-item sends nothing.
    m_subItems[segment]->perform();
}
