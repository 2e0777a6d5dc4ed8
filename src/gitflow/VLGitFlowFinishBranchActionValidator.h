#pragma once

#include "VLGitFlowActionValidator.h"
#include "VLGitFlowBranchKind.h"

#include <memory>

class VLGitBranch;

// Whether a feature, release or hotfix can be finished. Before anything is chosen: the git-flow
// checks, then the given branch is of the kind or, with none, the repository has one of the kind.
// Then a branch must be chosen and, for a release or hotfix that is tagged, a tag message given,
// unless its version tag is there already (a finish that stopped after tagging): the script keeps
// that tag and would not read a message.
class VLGitFlowFinishBranchActionValidator : public VLGitFlowActionValidator {
public:
    VLGitFlowFinishBranchActionValidator(const std::shared_ptr<VLGitRepository>& repository,
                                         VLGitFlowBranchKind kind);

    std::shared_ptr<VLGitBranch> branch;
    QString tagMessage;
    quint64 options = 0;

    bool validateBefore(ErrorPtr* error) override;
    bool validate(ErrorPtr* error) override;

    // The version tag of a release or hotfix branch when the repository has it; empty otherwise.
    static QString existingVersionTag(const VLGitRepository& repository, const VLGitBranch& branch);

private:
    const VLGitFlowBranchKind m_kind;
};
