#pragma once

class VLGitBranch;

// Whether `a` comes before `b` in the order of VLGitRepository::allBranchesSortedByRelevance: rank
// (a detached HEAD, then main, develop and the other well-known names), then name.
bool VLGitIsBranchBeforeBranchByRelevance(const VLGitBranch& a, const VLGitBranch& b);
