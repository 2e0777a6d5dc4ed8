#pragma once

#include "VLGitAction.h"

// Makes a local branch track a ref given by its full name.
class VLGitSetUpstreamBranchAction : public VLGitAction {
public:
    VLGitSetUpstreamBranchAction(const std::shared_ptr<VLGitRepository>& repository, QString branchRefName,
                                 QString upstreamRefName);

    const QString& branchRefName() const { return m_branchRefName; }
    const QString& upstreamRefName() const { return m_upstreamRefName; }

protected:
    void main() override;
    void actionDidFinish() override;

private:
    const QString m_branchRefName;
    const QString m_upstreamRefName;
};
