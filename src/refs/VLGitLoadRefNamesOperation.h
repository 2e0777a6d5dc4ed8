#pragma once

#include "VLGitRepositoryOperation.h"

// The full names of every ref of the repository, in git's order.
class VLGitLoadRefNamesOperation : public VLGitRepositoryOperation {
public:
    VLGitLoadRefNamesOperation(std::shared_ptr<ManagedObjectContext> managedObjectContext,
                               const std::shared_ptr<VLGitRepository>& repository);

    // After success.
    const QStringList& refNames() const { return m_refNames; }

protected:
    void execute() override;

private:
    QStringList m_refNames;
};
