#pragma once

#include "VLMergeViewSelectionController.h"
#include "VLMergeViewSourceItem.h"

#include <QList>

// The result box of the merge view, from the chosen and hinted sources: chosen ones win over
// hinted ones; one source gives its own box, several "Resolve Using Both Versions" (chosen) or
// "Manually Edited or Merged" (hinted), none the empty "-" box, shown as a placeholder.
class VLMergeViewTargetItemBuilder {
public:
    // `currentPreview` is the working file as it stands, which an edited result shows, or the
    // sentence that stands for it.
    static VLMergeViewBasicItem targetItem(const QList<VLMergeViewSourceItem>& sources,
                                           const VLMergeViewIndexSet& selected,
                                           const VLMergeViewIndexSet& hinted, const QString& currentPreview,
                                           bool currentPreviewIsMessage);
    static bool showsPlaceholder(const VLMergeViewIndexSet& selected, const VLMergeViewIndexSet& hinted)
    {
        return selected.empty() && hinted.empty();
    }

private:
    static VLMergeViewBasicItem emptyTargetItem();
    static VLMergeViewBasicItem targetItemForSourceItem(const VLMergeViewSourceItem& source);
    // The file of the first source that has one.
    static QString fileOfSourceItems(const QList<VLMergeViewSourceItem>& sources);
};
