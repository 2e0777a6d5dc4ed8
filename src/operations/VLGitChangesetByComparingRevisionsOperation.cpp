/*
 * Hands two revisions, the paths and the diff options to the diff-loading base class in its
 * revision comparison mode; its own part is a check of the second revision and a title.
 */
#include "VLGitChangesetByComparingRevisionsOperation.h"

#include "Assert.h"

VLGitChangesetByComparingRevisionsOperation::VLGitChangesetByComparingRevisionsOperation(
    std::shared_ptr<ManagedObjectContext> managedObjectContext, const std::shared_ptr<VLGitRepository>& repository,
    QString revision, QString toRevision, QStringList filePaths, std::shared_ptr<const VLGitDiffOptions> diffOptions)
    : VLGitLoadDiffsChangesetOperation(std::move(managedObjectContext), repository, Comparison::Revisions,
                                       std::move(revision), std::move(toRevision), std::move(filePaths),
                                       std::move(diffOptions))
{
    // Reads the value back from the base, since the toRevision parameter has been moved from by
    // now.
    VL_PARAMETER_ASSERT(!otherRevision().isEmpty(), "toRevision");
}

QString VLGitChangesetByComparingRevisionsOperation::title() const
{
    return QStringLiteral("Changeset by Comparing Revisions");
}
