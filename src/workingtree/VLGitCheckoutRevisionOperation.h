#pragma once

#include "VLGitWorkingTreeEntriesOperation.h"

// Moves HEAD with index and files to a revision: a local branch by its name, anything else
// detached at its commit.
class VLGitCheckoutRevisionOperation : public VLGitWorkingTreeEntriesOperation {
public:
    VLGitCheckoutRevisionOperation(std::shared_ptr<ManagedObjectContext> managedObjectContext,
                                   const std::shared_ptr<VLGitRepository>& repository, QString revision);

    const QString& revision() const { return m_revision; }
    QString title() const override;

protected:
    void execute() override;

private:
    const QString m_revision;
};
