#pragma once

#include "VLGitRepositoryOperation.h"

// Deletes refs given by their full names, all or none.
class VLGitDeleteRefsOperation : public VLGitRepositoryOperation {
public:
    VLGitDeleteRefsOperation(std::shared_ptr<ManagedObjectContext> managedObjectContext,
                             const std::shared_ptr<VLGitRepository>& repository, QStringList refNames);

    QString title() const override;
    VLGitRepositoryOperationType type() const override;
    bool isWriteOperation() const override;
    QStringList groups() const override;

protected:
    void execute() override;

private:
    const QStringList m_refNames;
};
