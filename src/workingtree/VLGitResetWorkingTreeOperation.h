#pragma once

#include "VLGitWorkingTreeEntriesOperation.h"

// Moves HEAD (and index and files, as the mode says) to a revision: the system's reset modes are
// 1 hard, 2 soft, 3 mixed and 4 hard.
class VLGitResetWorkingTreeOperation : public VLGitWorkingTreeEntriesOperation {
public:
    VLGitResetWorkingTreeOperation(std::shared_ptr<ManagedObjectContext> managedObjectContext,
                                   const std::shared_ptr<VLGitRepository>& repository, QString revision,
                                   qint64 mode);
    static std::shared_ptr<VLGitResetWorkingTreeOperation>
    operationWithManagedObjectContext(std::shared_ptr<ManagedObjectContext> managedObjectContext,
                                      const std::shared_ptr<VLGitRepository>& repository,
                                      const QString& revision, qint64 mode);

    const QString& revision() const { return m_revision; }
    qint64 mode() const { return m_mode; }

    QString title() const override;

protected:
    void execute() override;

private:
    const QString m_revision;
    const qint64 m_mode;
};
