#pragma once

#include "VLGitRepositoryOperation.h"

// Counts the entries of a ref's reflog (a full ref name, or "HEAD").
class VLGitCountRefLogEntriesOperation : public VLGitRepositoryOperation {
public:
    VLGitCountRefLogEntriesOperation(std::shared_ptr<ManagedObjectContext> managedObjectContext,
                                     const std::shared_ptr<VLGitRepository>& repository, QString fullRefName);

    // After success.
    qint64 entryCount() const { return m_entryCount; }

protected:
    void execute() override;

private:
    const QString m_fullRefName;
    qint64 m_entryCount = 0;
};
