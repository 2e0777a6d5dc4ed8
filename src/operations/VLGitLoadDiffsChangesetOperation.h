#pragma once

#include "VLGitLoadDiffsOperation.h"

#include <memory>

class VLGitChangeset;

// The changeset of a comparison's file diffs: the changed files with their lines added and
// deleted, in git's order. A read of the history group.
class VLGitLoadDiffsChangesetOperation : public VLGitLoadDiffsOperation {
public:
    using VLGitLoadDiffsOperation::VLGitLoadDiffsOperation;

    std::shared_ptr<VLGitChangeset> loadedChangeset() const;

protected:
    void execute() override;

private:
    mutable std::mutex m_changesetMutex;
    std::shared_ptr<VLGitChangeset> m_loadedChangeset;
};
