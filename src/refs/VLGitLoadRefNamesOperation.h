#pragma once

#include "VLGitRepositoryOperation.h"

// The full names of every ref of the repository, in git's order.
class VLGitLoadRefNamesOperation : public VLGitRepositoryOperation {
public:
    VLGitLoadRefNamesOperation(std::shared_ptr<ManagedObjectContext> managedObjectContext,
                               const std::shared_ptr<VLGitRepository>& repository);

    QString title() const override;
    VLGitRepositoryOperationType type() const override;
    bool isWriteOperation() const override;
    QStringList groups() const override;
    // After success.
    const QStringList& refNames() const { return m_refNames; }

protected:
    void execute() override;

private:
    QStringList m_refNames;
};
