#pragma once

#include "VLBookmarkAction.h"

// Moves the topmost bookmarks of a selection into a folder at an index (negative: at the end);
// what lies inside a moved folder moves with it.
class VLMoveBookmarksToParentBookmarkAction : public VLBookmarkAction {
public:
    VLMoveBookmarksToParentBookmarkAction(QList<std::shared_ptr<VLBookmark>> bookmarks,
                                          std::shared_ptr<VLBookmark> parentBookmark, qsizetype childIndex,
                                          std::shared_ptr<ManagedObjectContext> context = nullptr);
    ~VLMoveBookmarksToParentBookmarkAction() override;

protected:
    void main() override;

private:
    QList<std::shared_ptr<VLBookmark>> m_bookmarks;
    std::shared_ptr<VLBookmark> m_parentBookmark;
    qsizetype m_childIndex = 0;
};
