#pragma once

#include "VLGitRepositoryOperation.h"

// Points a ref, given by its full name, at the commit of a revision.
class VLGitCreateRefOperation : public VLGitRepositoryOperation {
public:
    VLGitCreateRefOperation(std::shared_ptr<ManagedObjectContext> managedObjectContext,
                            const std::shared_ptr<VLGitRepository>& repository, QString fullRefName,
                            QString revision);

protected:
    void execute() override;

private:
    const QString m_fullRefName;
    const QString m_revision;
};
