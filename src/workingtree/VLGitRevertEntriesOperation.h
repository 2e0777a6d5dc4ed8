#pragma once

#include "VLGitWorkingTreeEntriesOperation.h"

#include <memory>

class VLGitDiscardSafeguard;

// User-info key of a failed revert: the paths already removed (added files, new names of renamed
// ones) before the restore from the revision failed.
inline constexpr char VLGitRevertRemovedFilePathsErrorKey[] = "VLGitRevertRemovedFilePathsErrorKey";

// Puts entries back as they are at a revision: added files and the new names of renamed ones go,
// everything else (the old names included) is restored.
class VLGitRevertEntriesOperation : public VLGitWorkingTreeEntriesOperation {
public:
    VLGitRevertEntriesOperation(std::shared_ptr<ManagedObjectContext> managedObjectContext,
                                const std::shared_ptr<VLGitRepository>& repository, QString revision,
                                QList<VLGitWorkingTreeEntry> workingTreeEntries);
    static std::shared_ptr<VLGitRevertEntriesOperation>
    operationWithManagedObjectContext(std::shared_ptr<ManagedObjectContext> managedObjectContext,
                                      const std::shared_ptr<VLGitRepository>& repository,
                                      const QString& revision,
                                      const QList<VLGitWorkingTreeEntry>& workingTreeEntries);

    const QString& revision() const { return m_revision; }
    // With one, the snapshot's changes are saved on disk before anything changes, and nothing
    // changes when they cannot be.
    void setSafeguard(std::shared_ptr<VLGitDiscardSafeguard> safeguard)
    {
        m_safeguard = std::move(safeguard);
    }

    QString title() const override;

protected:
    void execute() override;

private:
    const QString m_revision;
    std::shared_ptr<VLGitDiscardSafeguard> m_safeguard;
};
