#pragma once

#include "VLGitRepositoryOperation.h"

#include <QString>

// Puts the changes of discards an ended Velto could still have undone onto the stash list, oldest
// first, from the records they left in the working tree's Git directory (ZODivDiscardSafeguard),
// and says where they are: the error DiscardInterrupted, when any was there. A write of the
// working-tree group, so that a discard of this run, whose record stays for its undo step, has
// taken it by then (VLGitDiscardSafeguard::isHeld).
class VLGitStoreInterruptedDiscardsOperation : public VLGitRepositoryOperation {
public:
    VLGitStoreInterruptedDiscardsOperation(std::shared_ptr<ManagedObjectContext> managedObjectContext,
                                           const std::shared_ptr<VLGitRepository>& repository,
                                           QString gitDirectoryPath);

protected:
    void execute() override;

private:
    const QString m_gitDirectoryPath;
};
