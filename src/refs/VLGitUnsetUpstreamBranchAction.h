#pragma once

#include "VLGitAction.h"

// Makes a local branch track nothing.
class VLGitUnsetUpstreamBranchAction : public VLGitAction {
public:
    VLGitUnsetUpstreamBranchAction(const std::shared_ptr<VLGitRepository>& repository, QString branchRefName);

    const QString& branchRefName() const { return m_branchRefName; }

protected:
    void main() override;
    void actionDidFinish() override;

private:
    const QString m_branchRefName;
};
