#pragma once

#include "VLBookmarkAction.h"

class VLGitRepository;

// Bookmarks a repository at the top of the root, unless it has a bookmark already.
class VLCreateBookmarkAction : public VLBookmarkAction {
public:
    explicit VLCreateBookmarkAction(std::shared_ptr<VLGitRepository> repository,
                                    std::shared_ptr<ManagedObjectContext> context = nullptr);
    ~VLCreateBookmarkAction() override;

    const std::shared_ptr<VLGitRepository>& repository() const { return m_repository; }
    // The bookmark made; null when the repository had one.
    const std::shared_ptr<VLBookmark>& bookmark() const { return m_bookmark; }

protected:
    void main() override;

private:
    std::shared_ptr<VLGitRepository> m_repository;
    std::shared_ptr<VLBookmark> m_bookmark;
};
