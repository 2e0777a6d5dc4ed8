#pragma once

#include <memory>

class VLCommitTreeItem;
class VLHistoryCommitTreeItemController;

// Told on the main thread when rows changed: the top level (null parent) or one folder's children.
class VLHistoryCommitTreeItemControllerDelegate {
public:
    virtual ~VLHistoryCommitTreeItemControllerDelegate() = default;
    virtual void historyCommitTreeItemControllerDidFinishLoading(VLHistoryCommitTreeItemController& controller,
                                                                 const std::shared_ptr<VLCommitTreeItem>& parent) = 0;
};
