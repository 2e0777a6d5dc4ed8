#pragma once

#include <QRectF>

class VLLineNumberView;

// Describes the lines whose numbers a line-number view draws.
class VLLineNumberViewDelegate {
public:
    virtual ~VLLineNumberViewDelegate() = default;
    virtual int numberOfLinesInLineNumberView(const VLLineNumberView& view) const = 0;
    // Only the vertical position and height are used.
    virtual QRectF rectForLineAtIndex(const VLLineNumberView& view, int index) const = 0;
    virtual double lineHeightForLineNumberView(const VLLineNumberView& view) const = 0;
    virtual double heightForLineNumberView(const VLLineNumberView& view) const = 0;
};
