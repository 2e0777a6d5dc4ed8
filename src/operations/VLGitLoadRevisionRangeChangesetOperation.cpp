/*
 * Turns a revision range into the base class's two-revision form: the start becomes the first
 * revision, the end the second, compared as RevisionRange.
 */
#include "VLGitLoadRevisionRangeChangesetOperation.h"

#include "Assert.h"

VLGitLoadRevisionRangeChangesetOperation::VLGitLoadRevisionRangeChangesetOperation(
    std::shared_ptr<ManagedObjectContext> managedObjectContext, const std::shared_ptr<VLGitRepository>& repository,
    const VLGitRevisionRange& revisionRange, QStringList filePaths, std::shared_ptr<const VLGitDiffOptions> diffOptions)
    : VLGitLoadDiffsChangesetOperation(std::move(managedObjectContext), repository, Comparison::RevisionRange,
                                       revisionRange.startRevision(), revisionRange.endRevision(),
                                       std::move(filePaths), std::move(diffOptions))
{
    // The range itself is not kept, so its end is checked through the base's accessor; an empty
    // start is not checked here.
    VL_PARAMETER_ASSERT(!otherRevision().isEmpty(), "revisionRange");
}

QString VLGitLoadRevisionRangeChangesetOperation::title() const
{
    return QStringLiteral("Load Revision Range Changeset");
}
