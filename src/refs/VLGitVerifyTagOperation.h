#pragma once

#include "VLGitRepositoryOperation.h"
#include "VLGPGSignature.h"

#include <optional>

// Checks a tag's GPG signature. A bad signature or an unknown key is a result, read from GPG's status
// lines, not an error; a tag without signature has status "no signature".
class VLGitVerifyTagOperation : public VLGitRepositoryOperation {
public:
    VLGitVerifyTagOperation(std::shared_ptr<ManagedObjectContext> managedObjectContext,
                            const std::shared_ptr<VLGitRepository>& repository, QString refName);

    // After success.
    const std::optional<VLGPGSignature>& gpgSignature() const { return m_gpgSignature; }

protected:
    void execute() override;

private:
    const QString m_refName;
    std::optional<VLGPGSignature> m_gpgSignature;
};
