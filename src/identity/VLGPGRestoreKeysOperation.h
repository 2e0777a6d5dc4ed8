#pragma once

#include "VLGPGKeyDescription.h"
#include "VLGitOperation.h"

// Makes a key record of each usable description of a backup, without looking for existing ones:
// it runs on a store rebuilt empty, and the next reload reconciles the records with gpg.
class VLGPGRestoreKeysOperation : public VLGitOperation {
public:
    VLGPGRestoreKeysOperation(QList<VLGPGKeyDescription> descriptions,
                              std::shared_ptr<ManagedObjectContext> managedObjectContext);

    QString title() const override;
    int restoredKeyCount() const { return m_restoredKeyCount; }

protected:
    void execute() override;

private:
    const QList<VLGPGKeyDescription> m_descriptions;
    int m_restoredKeyCount = 0;
};
