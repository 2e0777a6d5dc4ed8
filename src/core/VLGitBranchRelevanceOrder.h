#pragma once

#include <QString>

class VLGitBranch;

// Whether `a` comes before `b` in the order of VLGitRepository::allBranchesSortedByRelevance: rank
// (a detached HEAD, then main, develop and the other well-known names), then name.
bool VLGitIsBranchBeforeBranchByRelevance(const VLGitBranch& a, const VLGitBranch& b);
// The same order for branches known by their short names alone, a detached HEAD's empty.
bool VLGitIsBranchNameBeforeBranchNameByRelevance(const QString& a, const QString& b);
// The rank that orders first: -1 for a detached HEAD's empty name, else VLGitRef::relevanceRankOfRefName.
int VLGitBranchRelevanceRank(const QString& refName);
