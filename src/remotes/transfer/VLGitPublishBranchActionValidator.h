#pragma once

#include "VLGitRemoteActionValidator.h"

class VLGitBranch;

// Publishing needs a remote and a branch with a commit that is not the detached HEAD; the new
// name must be one git takes for a branch.
class VLGitPublishBranchActionValidator : public VLGitRemoteActionValidator {
public:
    using VLGitRemoteActionValidator::VLGitRemoteActionValidator;

    void setBranch(std::shared_ptr<VLGitBranch> branch) { m_branch = std::move(branch); }
    // The new branch's name on the remote; checked only when set.
    void setRefName(const QString& refName) { m_refName = refName; }

    bool validateBefore(ErrorPtr* error) override;
    bool validate(ErrorPtr* error) override;

private:
    std::shared_ptr<VLGitBranch> m_branch;
    QString m_refName;
};
