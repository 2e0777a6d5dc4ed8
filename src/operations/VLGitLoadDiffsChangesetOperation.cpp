#include "VLGitLoadDiffsChangesetOperation.h"

#include "VLGitChangeset.h"
#include "VLGitDiffOptionsHelpers.h"
#include "VLGitLoadCommitChangesetOperation.h"

std::shared_ptr<VLGitChangeset> VLGitLoadDiffsChangesetOperation::loadedChangeset() const
{
    const std::lock_guard lock(m_changesetMutex);
    return m_loadedChangeset;
}

void VLGitLoadDiffsChangesetOperation::execute()
{
    // Only the files and their counts are wanted: git counts them without writing any patch, and
    // the list is whole however long the patches would be.
    ErrorPtr error;
    const std::optional<QList<ZODivDiff>> diffs =
        readSummaries(VLGitDiffOptionsHelpers::gitDiffOptionsFromDiffOptions(diffOptions()), &error);
    if (!diffs)
        return finishWithError(error);
    const std::shared_ptr<VLGitChangeset> changeset =
        VLGitLoadCommitChangesetOperation::changesetWithDiffs(repositoryID(), *diffs);
    const std::lock_guard lock(m_changesetMutex);
    m_loadedChangeset = changeset;
}
