#pragma once

#include "VLGitFlowActionValidator.h"
#include "VLGitFlowBranchKind.h"

#include <memory>

class VLGitBranch;

// Whether a feature, release or hotfix can be finished. Before anything is chosen: the git-flow
// checks, then the given branch is of the kind or, with none, the repository has one of the kind.
// Then a branch must be chosen and, for a release or hotfix that is tagged, a tag message given.
class VLGitFlowFinishBranchActionValidator : public VLGitFlowActionValidator {
public:
    VLGitFlowFinishBranchActionValidator(const std::shared_ptr<VLGitRepository>& repository,
                                         VLGitFlowBranchKind kind);

    std::shared_ptr<VLGitBranch> branch;
    QString tagMessage;
    quint64 options = 0;

    bool validateBefore(ErrorPtr* error) override;
    bool validate(ErrorPtr* error) override;

private:
    const VLGitFlowBranchKind m_kind;
};
