#pragma once

#include "VLGitRepositoryOperation.h"

// Deletes refs given by their full names, all or none.
class VLGitDeleteRefsOperation : public VLGitRepositoryOperation {
public:
    VLGitDeleteRefsOperation(std::shared_ptr<ManagedObjectContext> managedObjectContext,
                             const std::shared_ptr<VLGitRepository>& repository, QStringList refNames);

protected:
    void execute() override;

private:
    const QStringList m_refNames;
};
