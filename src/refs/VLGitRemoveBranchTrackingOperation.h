#pragma once

#include "VLGitRepositoryOperation.h"

// Removes a local branch's upstream, also one whose ref is gone.
class VLGitRemoveBranchTrackingOperation : public VLGitRepositoryOperation {
public:
    VLGitRemoveBranchTrackingOperation(std::shared_ptr<ManagedObjectContext> managedObjectContext,
                                       const std::shared_ptr<VLGitRepository>& repository, QString refName);

    // The settings removed, once it ended, for putting them back exactly.
    const QList<std::pair<QString, QString>>& removedEntries() const { return m_removedEntries; }

protected:
    void execute() override;

private:
    const QString m_refName;
    QList<std::pair<QString, QString>> m_removedEntries;
};
