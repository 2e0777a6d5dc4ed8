#pragma once

#include "VLGitRepositoryOperation.h"
#include "VLGitWorkingTreeEntry.h"

#include <QList>

// Base of the operations that change the index or files of given working-tree entries: write
// operations of the working-tree group, listed in the activity log with their paths.
class VLGitWorkingTreeEntriesOperation : public VLGitRepositoryOperation {
public:
    VLGitWorkingTreeEntriesOperation(std::shared_ptr<ManagedObjectContext> managedObjectContext,
                                     const std::shared_ptr<VLGitRepository>& repository,
                                     QList<VLGitWorkingTreeEntry> workingTreeEntries);

    const QList<VLGitWorkingTreeEntry>& workingTreeEntries() const { return m_workingTreeEntries; }
    QList<QByteArray> filePaths() const;
    QVariantMap parameters() const override;

private:
    const QList<VLGitWorkingTreeEntry> m_workingTreeEntries;
};
