#pragma once

#include "VLGitFlowActionValidator.h"
#include "VLGitFlowBranchKind.h"

class VLGitFlowConfig;

// Whether a feature, release or hotfix can be started: the git-flow checks (and for a hotfix, no
// other hotfix branch), then a name that makes a valid branch with its prefix and that no branch of
// the kind has, and a starting point that is an existing ref.
class VLGitFlowCreateBranchActionValidator : public VLGitFlowActionValidator {
public:
    // The prefix the configuration gives a branch of the kind ("feature/").
    static QString branchPrefix(const VLGitFlowConfig& config, VLGitFlowBranchKind kind);

    VLGitFlowCreateBranchActionValidator(const std::shared_ptr<VLGitRepository>& repository,
                                         VLGitFlowBranchKind kind);

    QString name;
    QString startingPoint;

    bool validateBefore(ErrorPtr* error) override;
    bool validate(ErrorPtr* error) override;

private:
    const VLGitFlowBranchKind m_kind;
};
