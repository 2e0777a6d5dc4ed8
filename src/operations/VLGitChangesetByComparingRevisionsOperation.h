#pragma once

#include "VLGitLoadDiffsChangesetOperation.h"

// The changed files between two revisions (the tree of `revision` against that of `toRevision`),
// restricted to the paths (all files without), with their lines added and deleted. A read of the
// history group.
class VLGitChangesetByComparingRevisionsOperation : public VLGitLoadDiffsChangesetOperation {
public:
    VLGitChangesetByComparingRevisionsOperation(std::shared_ptr<ManagedObjectContext> managedObjectContext,
                                                const std::shared_ptr<VLGitRepository>& repository,
                                                QString revision, QString toRevision, QStringList filePaths,
                                                std::shared_ptr<const VLGitDiffOptions> diffOptions);

    QString title() const override;
};
