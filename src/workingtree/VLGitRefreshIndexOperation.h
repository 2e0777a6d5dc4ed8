#pragma once

#include "VLGitWorkingTreeEntriesOperation.h"

// Writes fresh stat information into the index, so that later status reads (which never write
// the index) need not look at every file again.
class VLGitRefreshIndexOperation : public VLGitWorkingTreeEntriesOperation {
public:
    VLGitRefreshIndexOperation(std::shared_ptr<ManagedObjectContext> managedObjectContext,
                               const std::shared_ptr<VLGitRepository>& repository);

    QString title() const override;

protected:
    void execute() override;
};
