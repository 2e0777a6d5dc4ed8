/*
 * Picks the repository's branch list that matches a git-flow kind.
 */
#include "VLGitFlowBranchKind.h"

#include "VLGitBranch.h"
#include "VLGitRepository.h"

QList<std::shared_ptr<VLGitBranch>> gitFlowBranchesOfKind(const VLGitRepository& repository,
                                                          VLGitFlowBranchKind kind)
{
    switch (kind) {
    case VLGitFlowBranchKind::Feature:
        return repository.allGitFlowFeatureBranches();
    case VLGitFlowBranchKind::Release:
        return repository.allGitFlowReleaseBranches();
    case VLGitFlowBranchKind::Hotfix:
        return repository.allGitFlowHotfixBranches();
    }
    // Reached only by a value outside the enumeration. Without a default label the compiler can
    // warn when a new kind is not handled above.
    return {};
}
