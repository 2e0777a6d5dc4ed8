#pragma once

#include "VLGitWorkingTreeEntriesOperation.h"

#include <QByteArray>

// Applies a patch's bytes to the working tree, the index or both (the apply options' bits).
class VLGitApplyPatchOperation : public VLGitWorkingTreeEntriesOperation {
public:
    VLGitApplyPatchOperation(std::shared_ptr<ManagedObjectContext> managedObjectContext,
                             const std::shared_ptr<VLGitRepository>& repository, QByteArray patchData,
                             unsigned options);

    const QByteArray& patchData() const { return m_patchData; }
    unsigned options() const { return m_options; }

    QString title() const override;

protected:
    void execute() override;

private:
    const QByteArray m_patchData;
    const unsigned m_options;
};
