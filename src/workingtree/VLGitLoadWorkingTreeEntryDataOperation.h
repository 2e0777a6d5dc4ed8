#pragma once

#include "VLGitRepositoryOperation.h"
#include "VLGitWorkingTreeEntry.h"

#include <QByteArray>
#include <optional>

// Reads the bytes of one entry's file in the working tree, for views that show a file's content
// (images) rather than its diff. A read of the working-tree group, after the changes enqueued
// before it.
class VLGitLoadWorkingTreeEntryDataOperation : public VLGitRepositoryOperation {
public:
    VLGitLoadWorkingTreeEntryDataOperation(std::shared_ptr<ManagedObjectContext> managedObjectContext,
                                           const std::shared_ptr<VLGitRepository>& repository,
                                           VLGitWorkingTreeEntry workingTreeEntry);

    // None when the file cannot be read (missing, a folder, unreadable); no error then.
    const std::optional<QByteArray>& workingTreeEntryData() const { return m_workingTreeEntryData; }

protected:
    void execute() override;

private:
    const VLGitWorkingTreeEntry m_workingTreeEntry;
    std::optional<QByteArray> m_workingTreeEntryData;
};
