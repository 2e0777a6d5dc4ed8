#pragma once

#include "VLGitLoadDiffsChangesetOperation.h"
#include "VLGitRevisionRange.h"

// The changed files of a revision range "start...end": what the end changed since its merge base
// with the start, restricted to the paths (all files without), with their lines added and deleted.
// A read of the history group.
class VLGitLoadRevisionRangeChangesetOperation : public VLGitLoadDiffsChangesetOperation {
public:
    VLGitLoadRevisionRangeChangesetOperation(std::shared_ptr<ManagedObjectContext> managedObjectContext,
                                             const std::shared_ptr<VLGitRepository>& repository,
                                             const VLGitRevisionRange& revisionRange, QStringList filePaths,
                                             std::shared_ptr<const VLGitDiffOptions> diffOptions);

    QString title() const override;
};
