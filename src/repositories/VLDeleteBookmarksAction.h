#pragma once

#include "VLBookmarkAction.h"

class VLGitRepository;

// Deletes bookmarks with what they hold and, first, the records of the given repositories (whose
// folders went to the trash), which take their bookmarks along.
class VLDeleteBookmarksAction : public VLBookmarkAction {
public:
    VLDeleteBookmarksAction(QList<std::shared_ptr<VLBookmark>> bookmarks,
                            QList<std::shared_ptr<VLGitRepository>> removedRepositories = {},
                            std::shared_ptr<ManagedObjectContext> context = nullptr);
    ~VLDeleteBookmarksAction() override;

protected:
    void main() override;

private:
    void deleteBookmarks();

    QList<std::shared_ptr<VLBookmark>> m_bookmarks;
    QList<std::shared_ptr<VLGitRepository>> m_removedRepositories;
};
