#pragma once

#include "VLTouchBarItem.h"

#include <QList>

// A row of segments, one per sub-item, each validated and sent as its sub-item. Every sub-item has a
// label or every one an image; the selection index stays within the segments.
class VLSegmentedTouchBarItem : public VLTouchBarItem {
    Q_OBJECT
public:
    enum class TrackingMode { SelectOne = 0, SelectAny = 1, Momentary = 2 };

    VLSegmentedTouchBarItem(const QString& identifier, const QList<VLTouchBarItem*>& items, int selectionIndex,
                            TrackingMode trackingMode, QObject* parent = nullptr);

    const QList<VLTouchBarItem*>& subItems() const { return m_subItems; }
    TrackingMode trackingMode() const { return m_trackingMode; }
    // -1 when no segment is selected (the momentary modes select none).
    int selectedSegment() const { return m_selectedSegment; }
    void setSelectedSegment(int segment);
    // Segments show labels when every sub-item has one, else images.
    bool showsLabels() const { return m_showsLabels; }

    void validate() override;
    void segmentClicked(int segment);

private:
    QList<VLTouchBarItem*> m_subItems;
    TrackingMode m_trackingMode;
    int m_selectedSegment = -1;
    bool m_showsLabels = true;
};
