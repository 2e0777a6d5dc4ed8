#include "VLGitLoadDiffsChangesetOperation.h"

#include "VLGitChangeset.h"
#include "VLGitLoadCommitChangesetOperation.h"

std::shared_ptr<VLGitChangeset> VLGitLoadDiffsChangesetOperation::loadedChangeset() const
{
    const std::lock_guard lock(m_changesetMutex);
    return m_loadedChangeset;
}

void VLGitLoadDiffsChangesetOperation::execute()
{
    VLGitLoadDiffsOperation::execute();
    if (error())
        return;
    const std::shared_ptr<VLGitChangeset> changeset =
        VLGitLoadCommitChangesetOperation::changesetWithDiffs(repositoryID(), loadedDiffs());
    const std::lock_guard lock(m_changesetMutex);
    m_loadedChangeset = changeset;
}
