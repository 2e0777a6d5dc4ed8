#pragma once

#include "VLGitAction.h"

// Gives a local branch a new name; a branch of that name is never replaced.
class VLGitRenameBranchAction : public VLGitAction {
public:
    VLGitRenameBranchAction(const std::shared_ptr<VLGitRepository>& repository, QString branchRefName,
                            QString destinationRefName);

    const QString& branchRefName() const { return m_branchRefName; }
    const QString& destinationRefName() const { return m_destinationRefName; }

protected:
    void main() override;
    void actionDidFinish() override;

private:
    const QString m_branchRefName;
    const QString m_destinationRefName;
};
