#pragma once

#include "VLGitWorkingTreeEntriesOperation.h"

// Gives paths their index entries and files as a revision has them; HEAD stays where it is.
class VLGitCheckoutFilePathsOperation : public VLGitWorkingTreeEntriesOperation {
public:
    VLGitCheckoutFilePathsOperation(std::shared_ptr<ManagedObjectContext> managedObjectContext,
                                    const std::shared_ptr<VLGitRepository>& repository, QList<QByteArray> filePaths,
                                    QString revision);

    QString title() const override;

protected:
    void execute() override;

private:
    const QList<QByteArray> m_filePaths;
    const QString m_revision;
};
