#pragma once

#include "VLBookmarkAction.h"

#include <functional>

class VLGitRepository;

// Deletes bookmarks with what they hold and, first, the records of the given repositories (whose
// folders went to the trash), which take their bookmarks along. A bookmark whose repository is
// being cloned cancels that clone instead; the clone's end removes its bookmark and record.
class VLDeleteBookmarksAction : public VLBookmarkAction {
public:
    VLDeleteBookmarksAction(QList<std::shared_ptr<VLBookmark>> bookmarks,
                            QList<std::shared_ptr<VLGitRepository>> removedRepositories = {},
                            std::shared_ptr<ManagedObjectContext> context = nullptr);
    ~VLDeleteBookmarksAction() override;

    // Cancels the clone of an activity identifier; the clone area sets it at start-up.
    static void setCloneCanceller(std::function<void(const QString& cloneIdentifier)> canceller);

protected:
    void main() override;

private:
    void deleteBookmarks();

    QList<std::shared_ptr<VLBookmark>> m_bookmarks;
    QList<std::shared_ptr<VLGitRepository>> m_removedRepositories;
};
