#pragma once

#include <QRectF>
#include <QSet>

class VLDiffChunkLineNumbersView;

class VLDiffChunkLineNumbersViewDelegate {
public:
    virtual ~VLDiffChunkLineNumbersViewDelegate() = default;
    // The line's rectangle in the text beside the gutter: its top and height are taken.
    virtual QRectF diffChunkLineNumbersViewDrawingRectForLineContentAtIndex(VLDiffChunkLineNumbersView* view,
                                                                            qsizetype index) = 0;
    virtual void diffChunkLineNumbersViewDidSelectLinesAtIndexes(VLDiffChunkLineNumbersView*,
                                                                 const QSet<qsizetype>&)
    {
    }
    virtual void diffChunkLineNumbersViewDidDeselectLinesAtIndexes(VLDiffChunkLineNumbersView*,
                                                                   const QSet<qsizetype>&)
    {
    }
    // The whole selection after every mouse gesture.
    virtual void diffChunkLineNumbersViewDidChangeLineSelection(VLDiffChunkLineNumbersView*,
                                                                const QSet<qsizetype>&)
    {
    }
};
