#pragma once

#include "VLBookmarkAction.h"

class VLGitRepository;

// Checks every bookmarked repository's folder again; changes no bookmark, so writes no backup.
class VLValidateBookmarkRepositoriesAction : public VLBookmarkAction {
public:
    using VLBookmarkAction::VLBookmarkAction;

    bool automaticallyCreatesBackup() const override { return false; }
    QList<std::shared_ptr<VLGitRepository>> allBookmarkRepositories() const;

protected:
    void main() override;
};
