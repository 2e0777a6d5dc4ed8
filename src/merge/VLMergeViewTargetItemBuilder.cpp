/*
 * Builds the result box by trying the cases in a fixed order: one chosen source, several chosen,
 * one hinted, none hinted, several hinted. The hints are looked at only once the selection is
 * known to be empty, so the order of the tests is what lets a choice win.
 */
#include "VLMergeViewTargetItemBuilder.h"

#include <QCoreApplication>

VLMergeViewBasicItem VLMergeViewTargetItemBuilder::targetItem(const QList<VLMergeViewSourceItem>& sources,
                                                              const VLMergeViewIndexSet& selected,
                                                              const VLMergeViewIndexSet& hinted,
                                                              const QString& currentPreview,
                                                              bool currentPreviewIsMessage)
{
    // An index outside the list gives the "-" box instead of a failing access: with two sources,
    // index 2 or -1 ends there.
    const auto sourceAt = [&](int index) {
        return index >= 0 && index < sources.size() ? targetItemForSourceItem(sources.at(index))
                                                    : emptyTargetItem();
    };
    if (selected.size() == 1)
        return sourceAt(*selected.begin());
    VLMergeViewBasicItem item;
    item.file = fileOfSourceItems(sources);
    if (selected.size() > 1) {
        item.title = QCoreApplication::translate("VLMergeView", "Resolve Using Both Versions");
        item.artificialFileStatusText = QCoreApplication::translate("VLMergeView", "Merge");
        item.preview = QCoreApplication::translate("VLMergeView", "The merge tool merges both versions.");
        item.previewIsMessage = true;
        return item;
    }
    if (hinted.size() == 1)
        return sourceAt(*hinted.begin());
    // Past this test at least two sources are hinted: selected {} with hinted {0, 1} gives the
    // edited box, which shows the caller's current preview.
    if (hinted.empty())
        return emptyTargetItem();
    item.title = QCoreApplication::translate("VLMergeView", "Manually Edited or Merged");
    item.artificialFileStatusText = QCoreApplication::translate("VLMergeView", "Edited");
    item.inactive = true;
    item.preview = currentPreview;
    item.previewIsMessage = currentPreviewIsMessage;
    return item;
}

VLMergeViewBasicItem VLMergeViewTargetItemBuilder::emptyTargetItem()
{
    VLMergeViewBasicItem item;
    item.title = QStringLiteral("-");
    item.file = QStringLiteral("-");
    item.inactive = true;
    return item;
}

VLMergeViewBasicItem
VLMergeViewTargetItemBuilder::targetItemForSourceItem(const VLMergeViewSourceItem& source)
{
    VLMergeViewBasicItem item;
    item.title = source.title;
    item.file = source.file;
    item.fileStatus = source.fileStatus;
    item.note = source.note;
    item.inactive = true;
    item.preview = source.preview;
    item.previewIsMessage = source.previewIsMessage;
    return item;
}

QString VLMergeViewTargetItemBuilder::fileOfSourceItems(const QList<VLMergeViewSourceItem>& sources)
{
    // Tests for null, not for empty: a source with an empty but non-null file name would still end
    // the search. Without a match the result is a null string.
    for (const VLMergeViewSourceItem& source : sources)
        if (!source.file.isNull())
            return source.file;
    return {};
}
