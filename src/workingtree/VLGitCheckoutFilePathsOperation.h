#pragma once

#include "VLGitWorkingTreeEntriesOperation.h"

#include <memory>
#include <mutex>

struct ZODivWorkingTreeSnapshot;

// Gives paths their index entries and files as a revision has them; HEAD stays where it is.
class VLGitCheckoutFilePathsOperation : public VLGitWorkingTreeEntriesOperation {
public:
    VLGitCheckoutFilePathsOperation(std::shared_ptr<ManagedObjectContext> managedObjectContext,
                                    const std::shared_ptr<VLGitRepository>& repository,
                                    QList<QByteArray> filePaths, QString revision);

    // After success: the paths' files as the checkout left them.
    std::shared_ptr<const ZODivWorkingTreeSnapshot> filesAfterCheckout() const;

    QString title() const override;

protected:
    void execute() override;

private:
    const QList<QByteArray> m_filePaths;
    const QString m_revision;
    mutable std::mutex m_mutex;
    std::shared_ptr<const ZODivWorkingTreeSnapshot> m_filesAfterCheckout;
};
