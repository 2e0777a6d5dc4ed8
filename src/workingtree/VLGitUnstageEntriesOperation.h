/*
 * Describes an operation that unstages by path instead of by entry, so a caller needs no
 * VLGitWorkingTreeEntry.
 */
#pragma once

#include "VLGitWorkingTreeEntriesOperation.h"

// Sets the index entries of the paths back to HEAD's.
class VLGitUnstageEntriesOperation : public VLGitWorkingTreeEntriesOperation {
public:
    VLGitUnstageEntriesOperation(std::shared_ptr<ManagedObjectContext> managedObjectContext,
                                 const std::shared_ptr<VLGitRepository>& repository,
                                 QList<QByteArray> workingTreeEntryPaths);
    static std::shared_ptr<VLGitUnstageEntriesOperation>
    operationWithManagedObjectContext(std::shared_ptr<ManagedObjectContext> managedObjectContext,
                                      const std::shared_ptr<VLGitRepository>& repository,
                                      const QList<QByteArray>& workingTreeEntryPaths);

    const QList<QByteArray>& workingTreeEntryPaths() const { return m_workingTreeEntryPaths; }

    QString title() const override;
    // Extends the base class's parameters, which cannot know these paths.
    QVariantMap parameters() const override;

protected:
    void execute() override;

private:
    // Const, so the paths reported by parameters() are the ones execute() works on.
    const QList<QByteArray> m_workingTreeEntryPaths;
};
