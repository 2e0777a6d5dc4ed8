#pragma once

#include "VLBookmarkAction.h"

// Orders a folder's children by name (none: the root's).
class VLSortChildBookmarksAction : public VLBookmarkAction {
public:
    explicit VLSortChildBookmarksAction(std::shared_ptr<VLBookmark> parentBookmark,
                                        std::shared_ptr<ManagedObjectContext> context = nullptr);
    ~VLSortChildBookmarksAction() override;

protected:
    void main() override;

private:
    std::shared_ptr<VLBookmark> m_parentBookmark;
};
