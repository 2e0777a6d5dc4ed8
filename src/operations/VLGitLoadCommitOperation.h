#pragma once

#include "VLGitCommit.h"
#include "VLGitRepositoryOperation.h"

#include <mutex>
#include <optional>

// The commit a revision names, its signature verified when asked. A revision that names no
// commit fails with UnknownRevision. A read of the history group.
class VLGitLoadCommitOperation : public VLGitRepositoryOperation {
public:
    VLGitLoadCommitOperation(std::shared_ptr<ManagedObjectContext> managedObjectContext,
                             const std::shared_ptr<VLGitRepository>& repository, QString revision,
                             bool verifiesGPGSignature = false);
    static std::shared_ptr<VLGitLoadCommitOperation>
    operationWithManagedObjectContext(std::shared_ptr<ManagedObjectContext> managedObjectContext,
                                      const std::shared_ptr<VLGitRepository>& repository,
                                      const QString& revision, bool verifiesGPGSignature = false);

    // The commit of one revision, as the operation loads it; shared with the single-commits load.
    static std::optional<VLGitCommit> loadCommit(const VLGitRepositoryDescriptor& repositoryDescriptor,
                                                 const QString& revision, bool verifiesGPGSignature,
                                                 ErrorPtr* error);

    const QString& revision() const { return m_revision; }
    bool verifiesGPGSignature() const { return m_verifiesGPGSignature; }
    VLGitCommit loadedCommit() const;
    QVariantMap parameters() const override;

protected:
    void execute() override;

private:
    const QString m_revision;
    const bool m_verifiesGPGSignature;
    mutable std::mutex m_mutex;
    VLGitCommit m_loadedCommit;
};
